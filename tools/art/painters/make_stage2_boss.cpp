// make_stage2_boss: stage 2's boss, a flying fortress seen from above, and its parts: the two
// armour arms that cover the turrets, the turrets, the gun ports that slide open, the cannons
// that crack under fire, the eye, and their shots. Painted like the air enemies (raised hulls lit
// from the upper left, an ink outline), in darker steel and rust so the boss reads as heavier.
//
//   make_stage2_boss <palette plan> <output folder>
//
// Writes <folder>/stage2boss.catalogue and its images in <folder>/stage2boss/. Sizes and hit
// rectangles are the boss's rules; every part is outlined so it reads as a target of its own.
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/hazard.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/kit/raised_parts.h"
#include "tools/art/stage2/craft_materials.h"

namespace {

using namespace stage2_crafts;

// The fortress: broad swept wings, an armoured body and a raised bridge in the middle, with the
// bays where the guns, cannons and eye sit. `flash` lights the whole hull when it is hit.
std::vector<Part> core(double flash) {
  std::vector<Part> parts = {
      // Wings, tip to tip.
      {poly({{-82, -6}, {-60, -22}, {60, -22}, {82, -6}, {82, 6}, {60, 11}, {-60, 11}, {-82, 6}}), kSteel, 4.0, flash},
      // The body.
      {poly({{-57, -16}, {-40, -30}, {40, -30}, {54, -16}, {54, 20}, {36, 27}, {-36, 27}, {-57, 20}}), kRust, 6.0,
       flash},
      // The bridge.
      {poly({{-30, -39}, {30, -39}, {46, -20}, {46, 24}, {24, 38}, {-24, 38}, {-46, 24}, {-46, -20}}), kSteel, 7.0,
       flash},
      {Shape::ellipse(0, -8, 19, 17), kSmoke, 4.0, flash},
      // Engine glow at the tail (the top of the screen) and running lights on the wing tips.
      {Shape::ellipse(-18, -36, 5, 2.4), kFire, 1.2, 0.25 + flash},
      {Shape::ellipse(18, -36, 5, 2.4), kFire, 1.2, 0.25 + flash},
      {Shape::ellipse(-78, 0, 2.2, 2.2), kFire, 1.0, 0.3 + flash},
      {Shape::ellipse(78, 0, 2.2, 2.2), kFire, 1.0, 0.3 + flash},
      // The cannon and gun bays, dark wells the parts sit in.
      {Shape::ellipse(-37, 14, 11, 9), kSmoke, 2.0, -0.2 + flash},
      {Shape::ellipse(37, 14, 11, 9), kSmoke, 2.0, -0.2 + flash},
      {poly({{-48, -16}, {-22, -16}, {-22, 1}, {-48, 1}}), kSmoke, 2.0, -0.2 + flash},
      {poly({{21, -16}, {47, -16}, {47, 1}, {21, 1}}), kSmoke, 2.0, -0.2 + flash},
  };
  for (int k = -2; k <= 2; ++k)
    parts.push_back({Shape::capsule({k * 7.0, 24}, {k * 7.0, 33}, 1.4), kOlive, 1.0, flash});
  return parts;
}

// An armour arm of the left side (mirrored for the right): a plated pod reaching out from the
// wing, its struts toward the core. Broken, the outer plates are gone and its ribs show.
std::vector<Part> arm(int w, int h, bool broken, double flash, bool right) {
  const double l = -w / 2.0 + 1.0, r = w / 2.0 - 1.0, t = -h / 2.0 + 1.0, b = h / 2.0 - 1.0;
  std::vector<Part> parts;
  if (!broken) {
    parts = {
        {poly({{l, -25}, {l + 8, t + 4}, {r - 6, t + 4}, {r, -28}, {r, t + 12}}), kSteel, 3.0, flash},
        {poly({{l + 4, -18},
               {l + 16, t + 8},
               {r - 20, t + 8},
               {r - 10, -14},
               {r - 10, b - 12},
               {r - 22, b},
               {l + 16, b},
               {l + 4, 18}}),
         kOlive, 6.0, flash},
        {Shape::capsule({l + 20, -16}, {l + 20, 22}, 5.0), kSteel, 3.0, flash},
        {Shape::capsule({r - 16, -20}, {r - 2, -20}, 3.0), kRust, 2.0, flash},
        {Shape::capsule({r - 16, 4}, {r - 2, 4}, 3.0), kRust, 2.0, flash},
        {Shape::ellipse(l + 20, b - 10, 4.0, 3.0), kFire, 1.0, 0.2 + flash},
    };
  } else {
    parts = {
        {poly({{l, -22}, {l + 6, t + 4}, {r - 4, t + 4}, {r, -26}, {r, t + 10}}), kSmoke, 2.5, flash},
        {Shape::capsule({l + 14, -24}, {l + 14, 26}, 4.0), kRust, 3.0, flash},
        {Shape::capsule({l + 14, -10}, {r - 4, -10}, 2.5), kSteel, 2.0, flash},
        {Shape::capsule({l + 14, 10}, {r - 4, 10}, 2.5), kSteel, 2.0, flash},
        {poly({{l + 4, 14}, {l + 22, 18}, {l + 18, b}, {l + 6, b - 4}}), kOlive, 3.0, flash},
        {Shape::ellipse(l + 14, 0, 3.0, 3.0), kFire, 1.0, 0.35 + flash},
    };
  }
  if (right)
    for (Part& p : parts) p.shape = p.shape.mirrored();
  return parts;
}

// A small dome turret with its muzzle pointing down.
std::vector<Part> turret() {
  return {{Shape::ellipse(0, -0.5, 5.8, 5.2), kRust, 3.0},
          {Shape::capsule({0, 0}, {0, 5.2}, 1.3), kSteel, 1.0},
          {Shape::ellipse(-1.5, -2, 1.4, 1.2), kFire, 0.8, 0.25}};
}

// A gun port, its shutters drawn back by `open` (0 closed … 1 open) over the twin barrels.
std::vector<Part> gun(double open) {
  const double gap = 11.0 * open;
  std::vector<Part> parts = {{poly({{-11.8, -3}, {11.8, -3}, {11.8, 3}, {-11.8, 3}}), kSmoke, 2.0, -0.1}};
  if (open > 0.05) {
    parts.push_back({Shape::capsule({-5, -1}, {-5, 3}, 1.3), kSteel, 1.0, 0.1});
    parts.push_back({Shape::capsule({5, -1}, {5, 3}, 1.3), kSteel, 1.0, 0.1});
    parts.push_back({Shape::ellipse(0, 0, 2.0 * open, 1.4), kFire, 0.8, 0.2 + 0.2 * open});
  }
  if (gap < 11.0) {
    parts.push_back({poly({{-11.8, -3}, {-gap, -3}, {-gap, 3}, {-11.8, 3}}), kSteel, 2.5});
    parts.push_back({poly({{gap, -3}, {11.8, -3}, {11.8, 3}, {gap, 3}}), kSteel, 2.5});
  }
  return parts;
}

// A cannon, whole (damage 0) to wrecked and glowing (damage 3 … 5).
std::vector<Part> cannon(int damage) {
  const double heat = damage >= 3 ? 0.12 * (damage - 2) : 0.0;
  std::vector<Part> parts = {
      {Shape::ellipse(0, -1, 7.8, 5.6), damage >= 2 ? kRust : kSteel, 3.5, heat},
      {Shape::capsule({0, 0}, {0, 5.6}, 2.4), kSteel, 1.5, heat},
      {Shape::ellipse(0, 5, 1.6, 1.2), kFire, 0.8, 0.2 + heat * 2.0},
  };
  if (damage >= 1) parts.push_back({Shape::capsule({-6, -4}, {-2, 0}, 0.8), kSmoke, 0.6, -0.2});
  if (damage >= 2) parts.push_back({Shape::capsule({6, -3}, {2, -5}, 0.8), kSmoke, 0.6, -0.2});
  if (damage >= 3) parts.push_back({Shape::ellipse(3, -1, 2.0, 1.6), kFire, 0.8, 0.25 + heat});
  return parts;
}

// The eye: a glass lens in an armoured lid; hit, it glares.
std::vector<Part> eye(double glare) {
  return {{Shape::ellipse(0, 0, 16, 13.5), kSteel, 4.0},
          {Shape::ellipse(0, 0.5, 11, 8.5), kIce, 3.0, 0.05 + glare},
          {Shape::ellipse(0, 1.5, 4.5, 4.5), kRed, 2.0, 0.15 + glare},
          {Shape::ellipse(-3.5, -2.5, 1.6, 1.3), kIce, 1.0, 0.5}};
}

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_stage2_boss", argc, argv, kRamps, painter)) return status;
  const QuantiseOptions& q = kInked;
  std::vector<ArtFrame> frames;
  // `hit`: the catalogue's hit rectangles, "box" or three l t r b.
  auto add = [&](const std::string& name, int w, int h, const std::vector<Part>& parts,
                 const std::string& hit = "box") {
    frames.push_back({name, quantise(paint(w, h, parts), painter.materials, q), centredBox(w, h, hit)});
  };

  add("core", 166, 90, core(0.0), "-58 -31 55 28 -83 -23 83 12 -47 -40 47 39");
  add("coreHit", 166, 90, core(0.3), "-60 -31 58 29 -83 -23 83 13 -47 -40 47 39");
  add("armLeft", 66, 75, arm(66, 75, false, 0.0, false), "4 -29 19 37 -21 -11 20 20 -33 -32 33 -22");
  add("armLeftHit", 66, 75, arm(66, 75, false, 0.3, false));
  add("armLeftBroken", 51, 72, arm(51, 72, true, 0.0, false), "1 -29 16 35 -25 -13 15 18 -25 -33 26 -28");
  add("armLeftBrokenHit", 51, 72, arm(51, 72, true, 0.3, false));
  add("armRight", 66, 76, arm(66, 76, false, 0.0, true), "-19 -29 -4 36 -19 -12 21 20 -33 -33 33 -23");
  add("armRightHit", 66, 76, arm(66, 76, false, 0.3, true));
  add("armRightBroken", 51, 72, arm(51, 72, true, 0.0, true), "-14 -29 0 36 -14 -13 26 18 -25 -33 26 -27");
  add("armRightBrokenHit", 51, 72, arm(51, 72, true, 0.3, true));
  add("turret", 14, 13, turret());
  for (int k = 0; k < 12; ++k) add("gun" + std::to_string(k), 25, 8, gun(k / 11.0));
  for (int k = 0; k < 6; ++k) add("cannon" + std::to_string(k), 18, 14, cannon(k));
  add("eye", 34, 29, eye(0.0));
  add("eyeHit", 34, 29, eye(0.4));
  // The shots, in the hazards' colours: the spiral gun's glow at the muzzle, then its shot
  // flickering between two sizes; the gun ports' shells pulsing.
  const ::Material& danger = painter.materials[kDanger];
  auto hazard = [&](const std::string& name, const IndexedImage& image) {
    frames.push_back({name, image, centredBox(image.width, image.height, "box")});
  };
  hazard("spiral0", paintHazardOrb(15, 15, danger, 8, 0.0, 0.5));
  hazard("spiral1", paintHazardOrb(7, 7, danger, 0, 0.0, 0.0));
  hazard("spiral2", paintHazardOrb(9, 9, danger, 0, 0.0, 0.5));
  hazard("gunShot0", paintHazardOrb(7, 7, danger, 0, 0.0, 0.0));
  hazard("gunShot1", paintHazardOrb(7, 7, danger, 0, 0.0, 1.0));

  std::ostringstream animations;
  // The animations the parts run: dx dy frame shown next. A held step leads to itself.
  animations << "animation bossCoreLook\nstep 0 0 core 1 0\nstep 0 0 coreHit 2 0\n";
  for (const char* side : {"Left", "Right"})
    animations << "animation bossArm" << side << "\nstep 0 0 arm" << side << " 1 0\nstep 0 0 arm" << side
               << "Hit 2 0\nstep 0 0 arm" << side << "Broken 1 2\nstep 0 0 arm" << side << "BrokenHit 2 2\n";
  animations << "animation bossTurretLook\nstep 0 0 turret 1 0\n";
  // Closed, opening, open, closing, closed again.
  animations << "animation bossGunPort\nstep 0 0 gun0 1 0\n";
  for (int k = 1; k <= 10; ++k) animations << "step 0 0 gun" << k << " 2 " << k + 1 << "\n";
  animations << "step 0 0 gun11 1 11\n";
  for (int k = 12; k <= 21; ++k) animations << "step 0 0 gun" << 22 - k << " 2 " << k + 1 << "\n";
  animations << "step 0 0 gun0 1 22\n";
  // Whole, first and second damage, then the third stage's glow: 3-4-5, 5-4-3, round again.
  animations << "animation bossCannonLook\nstep 0 0 cannon0 1 0\nstep 0 0 cannon1 1 1\nstep 0 0 cannon2 1 2\n";
  const int glow[6] = {3, 4, 5, 5, 4, 3};
  for (int k = 0; k < 6; ++k) animations << "step 0 0 cannon" << glow[k] << " 2 " << (k == 5 ? 3 : k + 4) << "\n";
  animations << "animation bossEyeLook\nstep 0 0 eye 1 0\nstep 0 0 eyeHit 6 0\n";
  animations << "animation spiralShotGlow\nstep 0 0 spiral0 1 1\nstep 0 0 spiral1 2 2\nstep 0 0 spiral2 2 1\n";
  animations << "animation bossGunShell\nstep 0 0 gunShot0 2 1\nstep 0 0 gunShot1 2 0\n";
  return painter.writeSet("stage2boss", "shared", frames, animations.str());
}
