// make_stage2_air: stage 2's air enemies, seen from above flying down the screen. Each craft is
// built from flat shapes raised into rounded hulls and lit from the upper left like everything
// else in the game; engines and guns glow in the fire ramp.
//
//   make_stage2_air <palette plan> <output folder>
//
// Writes <folder>/stage2air.catalogue and its images in <folder>/stage2air/. Frame sizes are
// game rules: every frame is painted at exactly the size its class needs.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/kit/hazard.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/kit/raised_parts.h"
#include "tools/art/stage2/craft_materials.h"
#include "tools/files/output_file.h"

namespace {

constexpr double kPi = 3.14159265358979;
using namespace stage2_crafts;

// A swept-wing diver pointing down; `bank` 0…1 folds the wings toward the viewer's eye.
std::vector<Part> diver(double span, double length, double flash) {
  const double s = span / 2.0 - 0.6, l = length / 2.0 - 0.6;
  return {
      {poly({{-s, -l * 0.2}, {0, l * 0.7}, {s, -l * 0.2}, {s * 0.8, -l}, {0, -l * 0.45}, {-s * 0.8, -l}}), kRed, 2.5},
      {Shape::ellipse(0, 0, 3.2, l * 0.95), kSteel, 3.0},
      {Shape::ellipse(0, l * 0.25, 1.6, 2.4), kIce, 1.5, 0.2},
      {Shape::ellipse(-s * 0.8, -l * 0.85, 1.4, 1.4), kFire, 1.0, flash},
      {Shape::ellipse(s * 0.8, -l * 0.85, 1.4, 1.4), kFire, 1.0, flash},
  };
}

// A round saucer with a turning rim: seen edge-on it narrows.
std::vector<Part> saucer(double w, double h, double turn) {
  const double rx = w / 2.0 - 0.6, ry = h / 2.0 - 0.6;
  std::vector<Part> parts = {{Shape::ellipse(0, 0, rx, ry), kTeal, 4.0},
                             {Shape::ellipse(0, -ry * 0.1, rx * 0.45, ry * 0.45), kSteel, 3.0}};
  for (int k = 0; k < 3; ++k) {
    const double a = turn + k * 2.0 * kPi / 3.0;
    parts.push_back({Shape::ellipse(std::cos(a) * rx * 0.75, std::sin(a) * ry * 0.75, 1.5, 1.5), kFire, 1.0, 0.3});
  }
  return parts;
}

// The surging diver, the divers' heavy sister: a blunt red hull with dark engine nacelles whose
// glow pulses, a silver spine and a glass nose. Like every craft that flies, it wears a bright
// livery over silver, never the olive and greys of what drives or floats.
std::vector<Part> surger(double pulse) {
  return {
      {poly({{-15, -4}, {-10, -11}, {10, -11}, {15, -4}, {8, 10}, {-8, 10}}), kRed, 3.5},
      {Shape::ellipse(-9, -6, 3.6, 5.0), kSmoke, 2.5},
      {Shape::ellipse(9, -6, 3.6, 5.0), kSmoke, 2.5},
      {Shape::ellipse(0, 1, 5, 9.5), kSteel, 3.0},
      {Shape::ellipse(-9, -8, 2.4, 2.8), kFire, 1.2, 0.1 + pulse},
      {Shape::ellipse(9, -8, 2.4, 2.8), kFire, 1.2, 0.1 + pulse},
      {Shape::capsule({0, 6}, {0, 10.5}, 1.3), kIce, 1.0, 0.3},
  };
}

// The gunner: a broad silver armoured pod with teal plates on its flanks and a glass dome, whose
// nose gun reaches out as it attacks. `flash` lights it all when it is hit.
std::vector<Part> gunner(int h, double gun, double flash = 0.0) {
  const double b = h / 2.0 - 0.6;
  return {
      {poly({{-16.4, -b * 0.3}, {-12, -b}, {12, -b}, {16.4, -b * 0.3}, {10, b * 0.55}, {-10, b * 0.55}}), kSteel, 4.0,
       flash},
      {poly({{-16.4, -b * 0.3}, {-12, -b}, {-8, -b}, {-8, b * 0.4}, {-10, b * 0.55}}), kTeal, 4.5, flash},
      {poly({{16.4, -b * 0.3}, {12, -b}, {8, -b}, {8, b * 0.4}, {10, b * 0.55}}), kTeal, 4.5, flash},
      {Shape::ellipse(0, -b * 0.2, 6, b * 0.5), kIce, 3.5, flash},
      {Shape::capsule({0, b * 0.3}, {0, b * 0.3 + gun}, 2.2), kSmoke, 1.5, flash},
      {Shape::ellipse(0, b * 0.3 + gun, 2.0, 2.0), kFire, 1.0, gun > 3 ? 0.3 : 0.0},
  };
}

// The carrier: a wide hull with a flight deck in the middle and engine pods at the corners.
std::vector<Part> carrier(int material, double glow) {
  return {
      {poly({{-34, -20}, {-20, -36}, {20, -36}, {34, -20}, {26, 30}, {10, 36}, {-10, 36}, {-26, 30}}), material, 6.0,
       glow},
      {poly({{-9, -30}, {9, -30}, {9, 30}, {-9, 30}}), kSteel, 2.0, glow},
      {Shape::ellipse(-25, -25, 5, 7), kSteel, 3.5, glow},
      {Shape::ellipse(25, -25, 5, 7), kSteel, 3.5, glow},
      {Shape::ellipse(-25, -31, 2.5, 2.0), kFire, 1.0, 0.2 + glow},
      {Shape::ellipse(25, -31, 2.5, 2.0), kFire, 1.0, 0.2 + glow},
      {Shape::ellipse(0, 22, 5, 4), kIce, 2.0, glow},
  };
}

// The fighter unfolds its wings as it drops out of the carrier.
std::vector<Part> fighter(int w) {
  const double s = w / 2.0 - 0.6;
  return {
      {poly({{-s, 0}, {0, 8.4}, {s, 0}, {s * 0.6, -6}, {-s * 0.6, -6}}), kRed, 2.0},
      {Shape::ellipse(0, 0, 2.6, 8.4), kSteel, 2.5},
      {Shape::ellipse(0, -7.5, 1.5, 1.2), kFire, 1.0, 0.3},
  };
}

struct SetFrame {
  std::string name;
  IndexedImage image;
};

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_stage2_air", argc, argv, kRamps, painter)) return status;
  const QuantiseOptions& q = kInked;

  std::vector<SetFrame> frames;
  auto add = [&](const std::string& name, int w, int h, const std::vector<Part>& parts, const QuantiseOptions& o) {
    // The outline needs a free pixel round the hull: parts are painted a pixel inside.
    frames.push_back({name, quantise(paint(w, h, parts), painter.materials, o)});
  };

  for (int k = 0; k < 9; ++k) {  // 36-37 wide, 15-21 high: the diver rolls as it dives
    const double roll = std::cos(k * 2.0 * kPi / 9.0);
    add("diver" + std::to_string(k), 36 + (k % 2), 15 + static_cast<int>(std::lround(6.0 * std::fabs(roll))),
        diver(36 + (k % 2), 15 + 6.0 * std::fabs(roll), k % 3 == 0 ? 0.5 : 0.0), q);
  }
  for (int k = 0; k < 9; ++k) {  // 20-29 wide, 16-23 high
    const double t = std::fabs(std::cos(k * kPi / 9.0));
    const int w = 20 + static_cast<int>(std::lround(9.0 * t)), h = 16 + static_cast<int>(std::lround(7.0 * t));
    add("centering" + std::to_string(k), w, h, saucer(w, h, k * 2.0 * kPi / 9.0), q);
  }
  for (int k = 0; k < 8; ++k) add("surger" + std::to_string(k), 31, 23, surger(0.45 * std::sin(k * kPi / 8.0)), q);
  const ::Material& danger = painter.materials[kDanger];
  frames.push_back({"beam", paintHazardBeam(3, 26, danger)});
  add("gunnerIdle0", 34, 33, gunner(33, 0), q);
  add("gunnerIdle1", 34, 39, gunner(39, 0), q);
  add("gunnerA", 34, 27, gunner(27, 2), q);
  add("gunnerB", 34, 28, gunner(28, 4), q);
  add("gunnerC", 34, 28, gunner(28, 6), q);
  add("gunnerHit", 34, 31, gunner(31, 0, 0.35), q);
  // The gunner's shell spins its four rays a quarter turn in eight frames.
  for (int k = 0; k < 8; ++k)
    frames.push_back({"gunnerShot" + std::to_string(k), paintHazardOrb(19, 17, danger, 4, k * kPi / 16.0, 0.0)});
  add("carrier", 69, 73, carrier(kSteel, 0.0), q);
  add("carrierHit", 69, 73, carrier(kIce, 0.35), q);
  add("carrierWreck", 69, 73, carrier(kSmoke, -0.15), q);
  for (int k = 0; k < 10; ++k) add("fighter" + std::to_string(k), 14 + k, 18, fighter(14 + k), q);

  std::filesystem::create_directories(painter.folder + "/stage2air");
  std::ostringstream catalogue;
  std::string why;
  catalogue << "# Stage 2's air enemies, made by make_stage2_air. Do not edit.\ncolours shared\n";
  for (SetFrame& f : frames) {
    f.image.palette = pngPalette(painter.colours);
    const std::string file = "stage2air/" + f.name + ".png";
    if (!writeIndexedPng(painter.folder + "/" + file, f.image, why)) return painter.fail(why);
    catalogue << "frame " << f.name << " " << file << " " << f.image.width << " " << f.image.height;
    // The beam hangs 8 to 34 pixels below the bullet that carries it.
    if (f.name == "beam")
      catalogue << " box -1 8 2 34 hit box offset -1 8\n";
    else
      catalogue << " box centred hit box offset " << -(f.image.width / 2) << " " << -(f.image.height / 2) << "\n";
  }
  // The animations the classes run, step by step: dx dy frame shown next.
  catalogue << R"(
animation diverSpin
)";
  for (int k = 0; k < 9; ++k) catalogue << "step 0 0 diver" << k << " 3 " << (k + 1) % 9 << "\n";
  catalogue << "animation centeringSpin\n";
  for (int k = 0; k < 9; ++k) catalogue << "step 0 0 centering" << k << " 3 " << (k + 1) % 9 << "\n";
  catalogue << "animation surgerCycle\n";
  const int shown[17] = {5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5};
  for (int k = 0; k < 17; ++k)
    catalogue << "step 0 0 surger" << k % 8 << " " << shown[k] << " " << (k + 1) % 17 << "\n";
  catalogue << "animation surgerBeamFall\nstep 0 3 beam 4 1\nstep 0 4 beam 1 1\n";
  catalogue << "animation gunnerIdle\nstep 0 3 gunnerIdle0 2 1\nstep 0 3 gunnerIdle1 2 0\n";
  catalogue << "animation gunnerAttack\n"
               "step 0 3 gunnerIdle0 2 1\nstep 0 3 gunnerA 2 2\nstep 0 2 gunnerIdle0 2 3\nstep 0 1 gunnerA 2 4\n"
               "step 0 1 gunnerB 1 5\nstep 0 0 gunnerC 1 6\nstep 0 0 gunnerB 1 7\nstep 0 1 gunnerB 2 8\n"
               "step 0 2 gunnerB 1 8\n";
  catalogue << "animation gunnerHurt\nstep 0 3 gunnerHit 2 1\nstep 0 3 gunnerHit 3 1\n";
  catalogue << "animation gunnerShell\n";
  for (int k = 0; k < 8; ++k) catalogue << "step 0 4 gunnerShot" << k << " 1 " << (k + 1) % 8 << "\n";
  catalogue
      << "animation carrierFlight\nstep 0 0 carrier 1001 1\nstep 0 0 carrierHit 2 0\nstep 0 0 carrierWreck 501 2\n";
  catalogue << "animation fighterDrop\nstep 0 1 fighter0 2 2\nstep 0 1 fighter1 2 2\n";
  const int fall[8] = {3, 4, 5, 6, 7, 9, 12, 15};
  for (int k = 2; k < 10; ++k)
    catalogue << "step 0 " << fall[k - 2] << " fighter" << k << " " << (k == 2 ? 2 : 1) << " " << std::min(k + 1, 9)
              << "\n";
  if (!writeTextAtomically(painter.folder + "/stage2air.catalogue", catalogue.str(), why)) return painter.fail(why);
  return 0;
}
