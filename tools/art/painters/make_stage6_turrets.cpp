// make_stage6_turrets: the ground turrets stage 6 shares with stage 5, in the shared colours:
// the tracking turret's hatch opening, its dome and barrel in the twelve looks its 24
// directions share, with their hit flashes, and its six shot looks; the six-point pillbox
// opening, firing, closing and, knocked out, smoking and mending; and its shot. The shots are
// danger, painted in the hazards' ramp alone.
//
//   make_stage6_turrets <palette plan> <output folder>
//
// Writes <folder>/stage6turrets.catalogue and its images in <folder>/stage6turrets/. The sizes,
// boxes and timings are the turrets' rules; the hit rectangles equal the boxes, and the frames
// keep their shadow spans, since stage 5 draws shadows.
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "formats/direction_steps.h"
#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/hazard.h"
#include "tools/art/kit/painter.h"
#include "tools/art/stage6/turrets.h"

namespace {

constexpr QuantiseOptions kInked{.dither = 0.5, .outline = 1};
constexpr int kDanger = kTurretMaterials;  // the hazards' ramp, named after the turrets' own
constexpr int kHatchSteps = 9;
constexpr int kBarrelLooks = kDirections / 2;  // directions 2j and 2j + 1 share a look
constexpr int kShotLooks = 6;                  // and so do opposite directions
constexpr int kSixOpening = 10;
constexpr int kSixMending = 5;

// The angle of a direction's step, clockwise from up.
double directionAngle(int d) { return std::atan2(directionDx[d], -directionDy[d]); }

// The angle a shared look stands for: halfway between the two directions that share it.
double lookAngle(int j) {
  const double a = directionAngle(2 * j), b = directionAngle(2 * j + 1);
  return std::atan2(std::sin(a) + std::sin(b), std::cos(a) + std::cos(b));
}

// A size from `least` (along the barrel's cross) to `most` (along it), as the look leans.
int across(double angle, int least, int most) {
  return least + static_cast<int>(std::lround((most - least) * std::fabs(std::sin(angle))));
}
int along(double angle, int least, int most) {
  return least + static_cast<int>(std::lround((most - least) * std::fabs(std::cos(angle))));
}

std::string step(int dy, const std::string& frame, int shown, int next) {
  return "step 0 " + std::to_string(dy) + " " + frame + " " + std::to_string(shown) + " " + std::to_string(next) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> ramps(std::begin(kTurretRamps), std::end(kTurretRamps));
  ramps.push_back("danger");
  Painter painter;
  if (const int status = startPainter("make_stage6_turrets", argc, argv, ramps, painter)) return status;
  const ::Material& danger = painter.materials[kDanger];
  std::vector<ArtFrame> frames;
  auto add = [&](const std::string& name, int w, int h, const std::vector<Part>& parts) {
    frames.push_back({name, quantise(paint(w, h, parts), painter.materials, kInked), centredBox(w, h, "box")});
  };
  auto hazard = [&](const std::string& name, const IndexedImage& image) {
    frames.push_back({name, image, centredBox(image.width, image.height, "box")});
  };
  std::ostringstream animations;

  // The tracking turret: its hatch, shut for 51 frames, opening over seven steps of four, then
  // open; every step rides down with the ground a pixel a frame.
  for (int k = 0; k < kHatchSteps; ++k) add("hatch" + std::to_string(k), 35, 31, trackingHatch(k / 8.0));
  animations << "animation trackingClosed\n" << step(1, "hatch0", 51, 1);
  for (int k = 1; k < kHatchSteps; ++k) animations << step(1, "hatch" + std::to_string(k), 4, k < 8 ? k + 1 : 8);

  // The dome, 27 across, stretched to 34 along the barrel.
  for (int j = 0; j < kBarrelLooks; ++j) {
    const double angle = lookAngle(j);
    const int w = across(angle, 27, 34), h = along(angle, 27, 34);
    add("dome" + std::to_string(j), w, h, trackingDome(angle, 0.0));
    add("domeHit" + std::to_string(j), w, h, trackingDome(angle, 0.3));
  }
  animations << "animation trackingOpen\n";
  for (int d = 0; d < kDirections; ++d) animations << step(1, "dome" + std::to_string(d / 2), 101, d);
  for (int d = 0; d < kDirections; ++d) animations << step(1, "domeHit" + std::to_string(d / 2), 2, d);

  // Its shots: a muzzle flash flaring along the barrel, then the shell, long the way it flies.
  for (int j = 0; j < kShotLooks; ++j) {
    const double angle = lookAngle(j);
    const std::string n = std::to_string(j);
    hazard("trackingMuzzle" + n, paintHazardOrb(across(angle, 12, 23), along(angle, 12, 23), danger, 4, angle, 0.7));
    hazard("trackingShell" + n, paintHazardOrb(across(angle, 7, 14), along(angle, 7, 14), danger, 0, 0.0, 0.2));
    animations << "animation trackingShot" << n << "\n"
               << step(0, "trackingMuzzle" + n, 2, 1) << step(0, "trackingShell" + n, 1, 1);
  }

  // The six-point pillbox: shut, the lid drawn back in ten steps, firing, closed again; knocked
  // out, a smoking wreck that mends in five steps.
  add("sixShut", 23, 24, sixPointBox(0.0, false, 0.0));
  for (int k = 1; k <= kSixOpening; ++k)
    add("sixOpen" + std::to_string(k), 23, 24, sixPointBox(k / double(kSixOpening), false, 0.0));
  add("sixFiring", 23, 24, sixPointBox(1.0, true, 0.0));
  add("sixWreck", 23, 24, sixPointBox(0.0, false, 1.0));
  for (int k = 1; k <= kSixMending; ++k)
    add("sixMend" + std::to_string(k), 23, 24, sixPointBox(0.0, false, 1.0 - k / double(kSixMending + 1)));
  // The open-and-close cycle, each step moving `dy` a frame: stage 6's stands on the ground,
  // stage 5's rides down a pixel a frame by itself.
  const auto sixCycle = [&](const char* name, int dy) {
    animations << "animation " << name << "\n" << step(dy, "sixShut", 21, 1);
    for (int k = 1; k <= kSixOpening; ++k) animations << step(dy, "sixOpen" + std::to_string(k), 3, k + 1);
    animations << step(dy, "sixFiring", 1001, 11);
    for (int k = 12; k <= 20; ++k) animations << step(dy, "sixOpen" + std::to_string(21 - k), 3, k + 1);
    animations << step(dy, "sixShut", 21, 0);
  };
  sixCycle("sixPointRide", 1);
  sixCycle("sixPointCycle", 0);
  animations << step(0, "sixWreck", 101, 23);
  for (int k = 23; k <= 27; ++k) animations << step(0, "sixMend" + std::to_string(k - 22), 6, k < 27 ? k + 1 : 0);

  hazard("sixFlash", paintHazardOrb(9, 9, danger, 4, 0.0, 0.7));
  hazard("sixShell", paintHazardOrb(5, 5, danger, 0, 0.0, 0.0));
  animations << "animation sixPointShot\n" << step(0, "sixFlash", 2, 1) << step(0, "sixShell", 1, 1);
  // Stage 5's shot is not aimed: after its flash it falls 6 pixels a frame.
  animations << "animation sixPointDrop\n" << step(0, "sixFlash", 2, 1) << step(6, "sixShell", 1, 1);

  return painter.writeSet("stage6turrets", "shared", frames, animations.str());
}
