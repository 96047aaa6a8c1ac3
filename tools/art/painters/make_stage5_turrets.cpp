// make_stage5_turrets: stage 5's ground turret in the shared sprite colours, which "pelk.pal"
// shows as painted (stage 2's turret is drawn in stage 2's ground colours): four bases, two that
// drive down the roads (24 × 32) and two that cross them (32 × 24, the hit frame 32 × 23), the gun
// head in its 24 directions at stage 2's sizes and its shot in the danger colours; and the crater
// it leaves, in the ground colours stage 5 shares with stage 6.
//
//   make_stage5_turrets <palette plan> <output folder>
//
// Writes <folder>/stage5turrets.catalogue, <folder>/stage5crater.catalogue and their images.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "formats/direction_steps.h"
#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/hazard.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/raised_parts.h"

namespace {

enum Material { kSteel, kSmoke, kGold, kFire, kOlive, kDanger, kAsh, kBasalt, kCinder, kMaterialCount };
constexpr const char* kRamps[kMaterialCount] = {"steel",  "smoke", "gold",   "fire",  "olive",
                                                "danger", "ash",   "basalt", "cinder"};
constexpr QuantiseOptions kInked{.dither = 0.5, .outline = 1};

// A tracked base, w × h, its tracks along the longer side; `flash` lights it when hit.
std::vector<Part> base(int w, int h, double flash) {
  const double rx = w / 2.0 - 1.0, ry = h / 2.0 - 1.0;
  const bool upright = h > w;
  std::vector<Part> parts;
  if (upright) {
    parts.push_back({poly({{-rx, -ry}, {-rx + 5, -ry}, {-rx + 5, ry}, {-rx, ry}}), kSmoke, 2.0, flash});
    parts.push_back({poly({{rx - 5, -ry}, {rx, -ry}, {rx, ry}, {rx - 5, ry}}), kSmoke, 2.0, flash});
  } else {
    parts.push_back({poly({{-rx, -ry}, {rx, -ry}, {rx, -ry + 5}, {-rx, -ry + 5}}), kSmoke, 2.0, flash});
    parts.push_back({poly({{-rx, ry - 5}, {rx, ry - 5}, {rx, ry}, {-rx, ry}}), kSmoke, 2.0, flash});
  }
  parts.push_back({Shape::ellipse(0, 0, rx - 3.5, ry - 3.5), kOlive, 4.0, flash});
  parts.push_back({Shape::ellipse(0, 0, 5.0, 5.0), kSteel, 2.0, flash});
  return parts;
}

// The gun head: a dome and a barrel pointing along (dx, dy), in a w × h frame.
std::vector<Part> head(int w, int h, int dx, int dy) {
  const double len = std::sqrt(double(dx * dx + dy * dy));
  const double ux = dx / len, uy = dy / len;
  const double reach = 0.5 * (std::fabs(ux) * (w - 2) + std::fabs(uy) * (h - 2));
  const double cx = -ux * (reach - 5.5), cy = -uy * (reach - 5.5);
  return {
      {Shape::capsule({cx, cy}, {cx + ux * (reach * 2 - 7.0), cy + uy * (reach * 2 - 7.0)}, 1.6), kSteel, 2.0},
      {Shape::ellipse(cx, cy, 5.0, 5.0), kOlive, 3.5},
      {Shape::ellipse(cx - 1, cy - 1, 1.6, 1.6), kGold, 1.0, 0.3},
  };
}

// Stage 2's head sizes, direction by direction.
constexpr int kHeadSize[kDirections][2] = {{15, 22}, {15, 22}, {15, 18}, {19, 16}, {21, 16}, {25, 16},
                                           {25, 16}, {23, 16}, {21, 16}, {19, 16}, {15, 18}, {15, 22},
                                           {16, 22}, {15, 22}, {15, 18}, {19, 16}, {21, 16}, {23, 16},
                                           {25, 16}, {26, 16}, {21, 16}, {19, 16}, {15, 18}, {15, 22}};

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_stage5_turrets", argc, argv, kRamps, painter)) return status;
  std::vector<ArtFrame> frames;
  auto add = [&](const std::string& name, int w, int h, const std::vector<Part>& parts, bool shadowless) {
    frames.push_back(
        {name, quantise(paint(w, h, parts), painter.materials, kInked), centredBox(w, h, "box", shadowless)});
  };
  add("baseDown", 24, 32, base(24, 32, 0.0), true);
  add("baseDownHit", 24, 32, base(24, 32, 0.35), true);
  add("baseAcross", 32, 24, base(32, 24, 0.0), true);
  add("baseAcrossHit", 32, 23, base(32, 23, 0.35), true);
  for (int d = 0; d < kDirections; ++d)
    add("head" + std::to_string(d), kHeadSize[d][0], kHeadSize[d][1],
        head(kHeadSize[d][0], kHeadSize[d][1], directionDx[d], directionDy[d]), true);
  const ::Material& danger = painter.materials[kDanger];
  const int shot[4][2] = {{13, 11}, {5, 9}, {7, 7}, {9, 5}};
  for (int k = 0; k < 4; ++k)
    frames.push_back({"turretShot" + std::to_string(k),
                      paintHazardOrb(shot[k][0], shot[k][1], danger, k == 0 ? 4 : 0, 0.0, 0.6),
                      centredBox(shot[k][0], shot[k][1], "box", true)});

  std::ostringstream a;
  // Down the road: 1 pixel every second frame (look 0) or 3 every two (look 1); the hit frame at
  // rest in step 2 (never entered) and in step 3, then the move again.
  a << "animation baseLook0\nstep 0 1 baseDown 1 1\nstep 0 0 baseDown 1 0\nstep 0 0 baseDownHit 1 3\n"
       "step 0 0 baseDownHit 2 0\n";
  a << "animation baseLook1\nstep 0 1 baseDown 1 1\nstep 0 2 baseDown 1 0\nstep 0 0 baseDownHit 1 3\n"
       "step 0 2 baseDownHit 2 0\n";
  // Across: 9 frames down, then down a pixel a frame and sideways one every second frame.
  for (const int side : {-1, 1})
    a << "animation baseLook" << (side < 0 ? 2 : 3) << "\nstep 0 1 baseAcross 9 1\nstep 0 1 baseAcross 1 2\nstep "
      << side << " 1 baseAcross 1 1\nstep 0 1 baseAcrossHit 2 2\n";
  a << "animation turretShot\nstep 0 0 turretShot0 2 1\nstep 0 0 turretShot1 1 2\nstep 0 0 turretShot2 1 3\n"
       "step 0 0 turretShot3 1 4\nstep 0 0 turretShot2 1 1\n";
  if (const int status = painter.writeSet("stage5turrets", "shared", frames, a.str())) return status;
  // The crater a destroyed turret leaves, stamped into the ground: in the ground ramps "pelk.pal"
  // shares with stage 6 (ash round basalt round cinder), without an outline, so a shadow over it
  // is still the ground two entries on.
  const std::vector<Part> crater = {{Shape::ellipse(0, 0, 13.5, 14.0), kAsh, -1.5},
                                    {Shape::ellipse(0.5, 0.5, 9.5, 10.0), kBasalt, -2.5},
                                    {Shape::ellipse(1, 1, 5.5, 5.5), kCinder, -3.5, -0.2}};
  const std::vector<ArtFrame> ground = {
      {"turretCrater", quantise(paint(28, 29, crater), painter.materials, QuantiseOptions{.dither = 0.6}),
       centredBox(28, 29, "box", true)}};
  return painter.writeSet("stage5crater", "sortie6", ground, "");
}
