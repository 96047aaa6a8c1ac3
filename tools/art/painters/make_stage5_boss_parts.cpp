// make_stage5_boss_parts: what the hover boss carries on its hull: the two long cannons on its
// flanks, the four pods on its shoulders and hips, the core that opens like an iris in its
// middle, the fins at its bow and the shots every part fires. The parts are
// painted brighter than the hull, with lamps in the danger colours, so each reads as a target.
// Nothing of the boss casts a shadow: it hovers low.
//
//   make_stage5_boss_parts <palette plan> <output folder>
//
// Writes <folder>/stage5bossparts.catalogue and its images in <folder>/stage5bossparts/.
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/hazard.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/raised_parts.h"

namespace {

enum Material { kSteel, kBlue, kIce, kSmoke, kFire, kGold, kRed, kDanger, kMaterialCount };
constexpr const char* kRamps[kMaterialCount] = {"steel", "blue", "ice", "smoke", "fire", "gold", "red", "danger"};
constexpr QuantiseOptions kInked{.dither = 0.5, .outline = 1};

// A cannon, barrel down the screen, in a frame whose box runs from `left` to `left + w`; `side`
// −1 on the left flank, +1 on the right.
std::vector<Part> cannon(int side, double flash) {
  const double s = side;
  return {
      {poly({{-9 * s, -45}, {12 * s, -45}, {16 * s, 20}, {4 * s, 32}, {-9 * s, 24}}), kSteel, 6.0, flash - 0.1},
      {poly({{-6 * s, -40}, {8 * s, -40}, {10 * s, 16}, {-6 * s, 16}}), kRed, 4.0, flash},
      {Shape::capsule({1 * s, 20}, {1 * s, 46}, 3.5), kSmoke, 3.0, flash},
      {Shape::ellipse(1 * s, 46, 2.5, 1.5), kFire, 1.0, 0.4 + flash},
      {Shape::ellipse(2 * s, -20, 3.0, 3.0), kGold, 1.5, 0.3 + flash},
  };
}

std::vector<Part> pod(double flash) {
  return {
      {Shape::ellipse(0, 0, 11.0, 21.5), kRed, 5.0, flash},
      {Shape::ellipse(0, -4, 6.0, 11.0), kSteel, 3.0, flash},
      {Shape::ellipse(0, 15, 3.0, 3.0), kFire, 1.0, 0.4 + flash},
  };
}

// The core's iris, 0 shut … 1 wide open.
std::vector<Part> core(int w, int h, double open) {
  const double rx = w / 2.0 - 1.0, ry = h / 2.0 - 1.0;
  std::vector<Part> parts = {{Shape::ellipse(0, 0, rx, ry), kSteel, 4.0}};
  if (open > 0.0)
    parts.push_back({Shape::ellipse(0, 0, rx * 0.75 * open, ry * 0.75 * open), kFire, 1.0, 0.3 + open * 0.3});
  if (open < 1.0)
    parts.push_back({Shape::ellipse(0, 0, rx * 0.5 * (1.0 - open), ry * 0.5 * (1.0 - open)), kBlue, 2.0, 0.1});
  return parts;
}

std::vector<Part> fin(int side) {
  const double s = side;
  return {{poly({{-10 * s, -8}, {10 * s, -4}, {6 * s, 8}, {-10 * s, 4}}), kBlue, 3.0},
          {Shape::ellipse(-4 * s, 0, 2.0, 2.0), kGold, 1.0, 0.3}};
}

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_stage5_boss_parts", argc, argv, kRamps, painter)) return status;
  std::vector<ArtFrame> frames;
  auto add = [&](const std::string& name, int w, int h, const std::vector<Part>& parts, const std::string& geometry) {
    frames.push_back({name, quantise(paint(w, h, parts), painter.materials, kInked), geometry});
  };
  auto whole = [](int w, int h) { return centredBox(w, h, "box", true); };

  // The cannons' boxes sit a pixel off centre; their three hit rectangles follow the barrel.
  const std::string leftBox = "box -24 -47 25 48 hit -6 37 8 48 -18 21 8 34 -24 -47 7 24 offset -24 -47 shadowless";
  const std::string leftHit = "box -24 -47 25 48 hit box offset -24 -47 shadowless";
  const std::string rightBox = "box -23 -47 24 48 hit -6 34 0 48 -9 23 14 39 -7 -47 22 25 offset -23 -47 shadowless";
  const std::string rightHit = "box -23 -47 24 48 hit box offset -23 -47 shadowless";
  add("leftCannon", 49, 95, cannon(-1, 0.0), leftBox);
  add("leftCannonHit", 49, 95, cannon(-1, 0.3), leftHit);
  add("rightCannon", 47, 95, cannon(1, 0.0), rightBox);
  add("rightCannonHit", 47, 95, cannon(1, 0.3), rightHit);
  add("pod", 25, 46, pod(0.0), whole(25, 46));
  add("podHit", 25, 46, pod(0.3), whole(25, 46));
  // The core: shut, eight frames of opening, wide open.
  add("core0", 28, 24, core(28, 24, 0.0), whole(28, 24));
  for (int k = 1; k <= 8; ++k) {
    const int w = k < 5 ? 28 : 27, h = k < 5 ? 24 : 23;
    add("core" + std::to_string(k), w, h, core(w, h, k / 9.0), whole(w, h));
  }
  add("core9", 26, 22, core(26, 22, 1.0), whole(26, 22));
  add("leftFin", 23, 19, fin(-1), whole(23, 19));
  add("rightFin", 23, 19, fin(1), whole(23, 19));
  const ::Material& danger = painter.materials[kDanger];
  frames.push_back({"bossShotLarge", paintHazardOrb(10, 9, danger, 4, 0.0, 1.0), whole(10, 9)});
  frames.push_back({"bossShotSmall", paintHazardOrb(5, 5, danger, 0, 0.0, 0.6), whole(5, 5)});

  std::ostringstream a;
  // Shut for good until the boss opens it; opening, open (looping), closing back to shut.
  a << "animation core\nstep 0 0 core0 100000 0\n";
  for (int k = 1; k <= 9; ++k) a << "step 0 0 core" << k << " 3 " << k + 1 << "\n";
  for (int k = 10; k <= 13; ++k) a << "step 0 0 core9 2 " << (k == 13 ? 10 : k + 1) << "\n";
  for (int k = 14; k <= 21; ++k) a << "step 0 0 core" << 22 - k << " 3 " << (k == 21 ? 0 : k + 1) << "\n";
  a << "animation bossShot\nstep 0 0 bossShotLarge 3 1\nstep 0 0 bossShotSmall 3 0\n";
  return painter.writeSet("stage5bossparts", "shared", frames, a.str());
}
