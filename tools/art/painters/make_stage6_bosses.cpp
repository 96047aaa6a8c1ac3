// make_stage6_bosses: the bodies of stage 6's two bosses, seen from above and painted like the
// other crafts (raised hulls lit from the upper left, an ink outline) in the shared colours.
// The mid-boss is a broad armoured flying wing with four engine pods and a glowing reactor
// spine; the final boss is the fortress's siege engine, a tracked hull under a domed turret
// with twin cannons, standing on the deck it rides down with. Each has a hit frame lit as if by
// the flash of the hit.
//
//   make_stage6_bosses <palette plan> <output folder>
//
// Writes <folder>/stage6boss.catalogue and its images in <folder>/stage6boss/. The sizes and
// boxes are the bosses' rules; the hit rectangles equal the boxes.
#include <string>
#include <vector>

#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/raised_parts.h"

namespace {

enum Material { kSteel, kRed, kFire, kViolet, kTeal, kSmoke, kIce, kGold, kMaterialCount };
constexpr const char* kRamps[kMaterialCount] = {"steel", "red", "fire", "violet", "teal", "smoke", "ice", "gold"};
constexpr QuantiseOptions kInked{.dither = 0.5, .outline = 1};

// The flying wing, nose down the screen, 195 × 92 around its middle.
std::vector<Part> midBoss(double flash) {
  std::vector<Part> parts = {
      // The wing, swept back from a blunt nose.
      {poly({{-96, -8}, {-70, -30}, {-24, -44}, {24, -44}, {70, -30}, {96, -8}, {96, 4}, {60, 14}, {30, 34},
             {-30, 34}, {-60, 14}, {-96, 4}}),
       kViolet, 5.0, flash - 0.15},
      // Armour plates over the wing roots.
      {poly({{-62, -24}, {-26, -36}, {-20, 10}, {-52, 10}}), kSteel, 4.0, flash - 0.22},
      {poly({{62, -24}, {26, -36}, {20, 10}, {52, 10}}), kSteel, 4.0, flash - 0.22},
      // The hull and its raised spine.
      {poly({{-22, -42}, {22, -42}, {28, 20}, {14, 44}, {-14, 44}, {-28, 20}}), kSteel, 8.0, flash - 0.22},
      {Shape::capsule({0, -34}, {0, 26}, 7.0), kSmoke, 5.0, -0.1 + flash},
      {Shape::capsule({0, -30}, {0, 22}, 3.5), kRed, 3.0, 0.3 + flash},
      // The cockpit at the nose.
      {Shape::ellipse(0, 34, 8, 6), kIce, 3.0, 0.1 + flash},
      {Shape::ellipse(-2.5, 32, 2.2, 1.6), kIce, 1.0, 0.5},
  };
  // Four engine pods, their exhausts at the top of the screen.
  for (double x : {-76.0, -44.0, 44.0, 76.0}) {
    parts.push_back({Shape::capsule({x, -30}, {x, 8}, 7.5), kSteel, 5.0, flash - 0.22});
    parts.push_back({Shape::ellipse(x, -36, 5.5, 3.0), kFire, 1.5, 0.35 + flash});
    parts.push_back({Shape::ellipse(x, 2, 3.0, 3.0), kTeal, 2.0, 0.1 + flash});
  }
  // Running lights on the wing tips and gun blisters under the wing.
  parts.push_back({Shape::ellipse(-93, -2, 2.2, 2.2), kGold, 1.0, 0.4 + flash});
  parts.push_back({Shape::ellipse(93, -2, 2.2, 2.2), kGold, 1.0, 0.4 + flash});
  for (double x : {-58.0, -30.0, 30.0, 58.0}) parts.push_back({Shape::ellipse(x, 16, 4.5, 4.0), kSmoke, 2.5, flash});
  return parts;
}

// The siege engine, 115 wide; `extra` adds the hit frame's one more row at its foot. Drawn
// around the frame's middle; the object's point lies 4.5 right of it and 6.5 above.
std::vector<Part> finalBoss(double flash, double extra) {
  const double foot = 51.5 + extra;
  std::vector<Part> parts = {
      // The tracks, their links across.
      {poly({{-56, -48}, {-36, -48}, {-36, foot}, {-56, foot}}), kSmoke, 4.0, flash},
      {poly({{36, -48}, {56, -48}, {56, foot}, {36, foot}}), kSmoke, 4.0, flash},
  };
  for (double y = -44; y < foot - 2; y += 6) {
    parts.push_back({Shape::capsule({-54, y}, {-38, y}, 1.1), kSteel, 1.0, flash - 0.22});
    parts.push_back({Shape::capsule({38, y}, {54, y}, 1.1), kSteel, 1.0, flash - 0.22});
  }
  const std::vector<Part> hull = {
      // The hull between the tracks, with armour skirts.
      {poly({{-40, -40}, {40, -40}, {44, 36}, {30, 48}, {-30, 48}, {-44, 36}}), kSteel, 7.0, flash - 0.22},
      {poly({{-44, -30}, {-34, -30}, {-34, 40}, {-44, 34}}), kViolet, 3.0, flash - 0.15},
      {poly({{34, -30}, {44, -30}, {44, 34}, {34, 40}}), kViolet, 3.0, flash - 0.15},
      // Reactor vents at the back (the top of the screen).
      {poly({{-24, -38}, {24, -38}, {24, -28}, {-24, -28}}), kSmoke, 2.0, -0.1 + flash},
      {Shape::capsule({-16, -33}, {16, -33}, 2.2), kFire, 1.2, 0.35 + flash},
      // The turret dome and its twin cannons pointing down.
      {Shape::ellipse(0, 4, 27, 25), kViolet, 9.0, flash - 0.15},
      {Shape::ellipse(0, 2, 17, 15), kSteel, 5.0, flash - 0.22},
      {Shape::capsule({-8, 14}, {-8, foot - 1}, 3.6), kSteel, 3.0, flash - 0.22},
      {Shape::capsule({8, 14}, {8, foot - 1}, 3.6), kSteel, 3.0, flash - 0.22},
      {Shape::ellipse(-8, foot - 2, 2.0, 1.6), kFire, 1.0, 0.3 + flash},
      {Shape::ellipse(8, foot - 2, 2.0, 1.6), kFire, 1.0, 0.3 + flash},
      // The commander's hatch and its sensor eye.
      {Shape::ellipse(0, -6, 6.5, 6.0), kSmoke, 3.0, flash},
      {Shape::ellipse(0, -6, 3.0, 3.0), kRed, 2.0, 0.35 + flash},
      // Warning lamps at the hull's corners.
      {Shape::ellipse(-36, 40, 2.0, 2.0), kGold, 1.0, 0.4 + flash},
      {Shape::ellipse(36, 40, 2.0, 2.0), kGold, 1.0, 0.4 + flash},
  };
  parts.insert(parts.end(), hull.begin(), hull.end());
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_stage6_bosses", argc, argv, kRamps, painter)) return status;
  std::vector<ArtFrame> frames;
  auto add = [&](const std::string& name, int w, int h, const std::vector<Part>& parts, const std::string& box) {
    frames.push_back({name, quantise(paint(w, h, parts), painter.materials, kInked), box});
  };
  add("midBoss", 195, 92, midBoss(0.0), centredBox(195, 92, "box"));
  add("midBossHit", 195, 92, midBoss(0.2), centredBox(195, 92, "box"));
  add("finalBoss", 115, 105, finalBoss(0.0, 0.0), "box -62 -46 53 59 hit box offset -62 -46");
  add("finalBossHit", 115, 106, finalBoss(0.2, 1.0), "box -62 -46 53 60 hit box offset -62 -46");
  const std::string animations =
      "animation midBossLook\nstep 0 0 midBoss 1 0\nstep 0 0 midBossHit 2 0\n"
      "animation finalBossLook\nstep 0 0 finalBoss 1 0\nstep 0 0 finalBossHit 2 0\n";
  return painter.writeSet("stage6boss", "shared", frames, animations);
}
