// make_stage5_air: stage 5's flyers (the swoop fighter, the side sweeper and its glowing
// overlay, the tracking diver that the title shares) and their shots, painted as raised hulls lit
// from the upper left, bright liveries over silver; the shots in the hazards' own colours.
//
//   make_stage5_air <palette plan> <output folder>
//
// Writes <folder>/stage5air.catalogue and its images in <folder>/stage5air/. Sizes and steps are
// the enemies' rules; hit rectangles equal the boxes. Every craft casts the shadow of its outline.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/hazard.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/raised_parts.h"

namespace {

enum Material { kSteel, kRed, kFire, kTeal, kSmoke, kIce, kGold, kViolet, kDanger, kMaterialCount };
constexpr const char* kRamps[kMaterialCount] = {"steel", "red",  "fire",   "teal",  "smoke",
                                                "ice",   "gold", "violet", "danger"};
constexpr QuantiseOptions kInked{.dither = 0.5, .outline = 1};
constexpr double kPi = 3.14159265358979;

// The swoop fighter, a forward-swept interceptor, in a w × h frame; `roll` 1 nose down the
// screen, −1 turned over with its nose up, between them lying on its side.
std::vector<Part> swoopFighter(int w, int h, double roll) {
  const double s = w / 2.0 - 1.0, l = h / 2.0 - 1.0, nose = l * roll;
  return {
      {poly({{-s, -nose * 0.5}, {0, nose}, {s, -nose * 0.5}, {s * 0.7, -nose}, {-s * 0.7, -nose}}), kRed, 3.0},
      {Shape::ellipse(0, 0, 4.0, l * 0.9), kSteel, 3.5},
      {Shape::ellipse(0, nose * 0.35, 2.2, 3.0), kIce, 2.0, 0.2},
      {Shape::ellipse(-s * 0.5, -nose * 0.8, 2.0, 2.0), kFire, 1.0, 0.35},
      {Shape::ellipse(s * 0.5, -nose * 0.8, 2.0, 2.0), kFire, 1.0, 0.35},
  };
}

// The side sweeper: a round armoured sled with two gun pods; `flash` lights it when hit.
std::vector<Part> sideSweeper(double flash) {
  return {
      {Shape::ellipse(0, 0, 12.0, 13.0), kTeal, 4.0, flash},
      {Shape::ellipse(-8, 4, 3.5, 6.5), kSteel, 3.0, flash},
      {Shape::ellipse(8, 4, 3.5, 6.5), kSteel, 3.0, flash},
      {Shape::ellipse(0, -2, 5.0, 5.0), kIce, 2.5, 0.1 + flash},
  };
}

// The sweeper's rotor ring turning over its hull: three glowing blades at `turn`.
std::vector<Part> sweeperRing(double turn) {
  std::vector<Part> parts;
  for (int k = 0; k < 3; ++k) {
    const double a = turn + k * 2.0 * kPi / 3.0;
    parts.push_back(
        {Shape::capsule({std::cos(a) * 6.0, std::sin(a) * 5.0}, {std::cos(a) * 16.5, std::sin(a) * 13.5}, 1.6), kGold,
         1.0, 0.25});
  }
  return parts;
}

// The tracking diver, a slim dart banking into its curve: `bank` 0 straight down, 1 fully over.
std::vector<Part> trackingDiver(int w, int h, double bank) {
  const double s = w / 2.0 - 1.0, l = h / 2.0 - 1.0;
  return {
      {poly({{-s, -l * 0.3}, {0, l}, {s, -l * 0.3}, {s * 0.4, -l}, {-s * 0.4, -l}}), kViolet, 2.5},
      {Shape::ellipse(s * 0.2 * bank, 0, 3.0 + bank, l * 0.85), kSteel, 3.0},
      {Shape::ellipse(s * 0.2 * bank, l * 0.3, 1.6, 2.4), kIce, 1.5, 0.2},
      {Shape::ellipse(0, -l * 0.85, 1.6, 1.4), kFire, 1.0, 0.4},
  };
}

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_stage5_air", argc, argv, kRamps, painter)) return status;
  std::vector<ArtFrame> frames;
  auto add = [&](const std::string& name, int w, int h, const std::vector<Part>& parts) {
    frames.push_back({name, quantise(paint(w, h, parts), painter.materials, kInked), centredBox(w, h, "box")});
  };
  const ::Material& danger = painter.materials[kDanger];
  auto hazard = [&](const std::string& name, const IndexedImage& image) {
    frames.push_back({name, image, centredBox(image.width, image.height, "box", true)});
  };

  // The swoop fighter turns over at the bottom of its swoop.
  const int swoopW[7] = {34, 36, 36, 36, 36, 36, 34};
  const int swoopH[7] = {36, 34, 28, 28, 28, 33, 35};
  for (int k = 0; k < 7; ++k)
    add("swoop" + std::to_string(k), swoopW[k], swoopH[k], swoopFighter(swoopW[k], swoopH[k], std::cos(k * kPi / 6.0)));
  hazard("swoopShotFlash", paintHazardOrb(32, 6, danger, 0, 0.0, 1.0));
  hazard("swoopShotTrail", paintHazardBeam(27, 3, danger));

  add("sweeperBodyFrame", 27, 29, sideSweeper(0.0));
  add("sweeperHit", 27, 29, sideSweeper(0.35));
  for (int k = 0; k < 6; ++k) add("sweeperRing" + std::to_string(k), 37, 31, sweeperRing(k * 2.0 * kPi / 18.0));
  hazard("sweeperShotFlash", paintHazardOrb(12, 11, danger, 4, 0.0, 1.0));
  hazard("sweeperShotTrail", paintHazardBeam(3, 14, danger));

  // The diver banks harder as its curve tightens: 25 to 40 wide, 29 to 40 high.
  const int diverW[8] = {25, 25, 26, 28, 31, 34, 37, 40};
  const int diverH[8] = {40, 40, 39, 37, 35, 33, 31, 29};
  for (int k = 0; k < 8; ++k)
    add("diver" + std::to_string(k), diverW[k], diverH[k], trackingDiver(diverW[k], diverH[k], k / 7.0));

  std::ostringstream a;
  a << "animation swoopFighter\nstep 0 0 swoop0 1001 0\n";
  for (int k = 1; k <= 5; ++k) a << "step 0 0 swoop" << k << " 3 " << k + 1 << "\n";
  a << "step 0 0 swoop6 1 6\n";
  a << "animation swoopShot\nstep 0 1 swoopShotFlash 2 1\nstep 0 5 swoopShotTrail 1 1\n";
  a << "animation sweeperBody\nstep 0 0 sweeperBodyFrame 1 0\n";
  a << "animation sweeperRing\n";
  for (int k = 0; k < 6; ++k) a << "step 0 0 sweeperRing" << k << " 2 " << (k + 1) % 6 << "\n";
  a << "animation sweeperShot\nstep 0 6 sweeperShotFlash 2 1\nstep 0 6 sweeperShotTrail 1 1\n";
  const int dy[8] = {2, 2, 3, 4, 5, 6, 7, 8};
  const int dx[8] = {0, 0, 0, 1, 2, 3, 4, 5};
  for (const int sign : {-1, 1}) {
    a << "animation " << (sign < 0 ? "diverCurveLeft" : "diverCurveRight") << "\n";
    for (int k = 0; k < 8; ++k)
      a << "step " << sign * dx[k] << " " << dy[k] << " diver" << k << " 6 " << (k < 7 ? k + 1 : 7) << "\n";
  }
  return painter.writeSet("stage5air", "shared", frames, a.str());
}
