// make_stage6_bosses: stage 6's two bosses, seen from above and painted like the other crafts
// (raised hulls lit from the upper left, an ink outline) in the shared colours, with what they
// throw and what they leave.
// The mid-boss is a broad armoured flying wing with four engine pods and a glowing reactor
// spine, and on its back the gun turret that throws the orbs; the final boss is the fortress's
// siege engine, a tracked hull under a domed turret with twin cannons, flanked by two armoured
// side pods, each with a gun and a ring thrower. Each body has a hit frame lit as if by the
// flash of the hit. Orbs, the pods' shots and the beam glow in the hazards' colours; the scorch
// mark is burnt ground in stage 6's ground colours, which stage 5's palette shares.
//
//   make_stage6_bosses <palette plan> <output folder>
//
// Writes <folder>/stage6boss.catalogue and <folder>/scorchmark.catalogue and their images. The
// sizes and boxes are the bosses' rules; the hit rectangles equal the boxes.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/hazard.h"
#include "tools/art/kit/noise.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/raised_parts.h"

namespace {

enum Material {
  kSteel,
  kRed,
  kFire,
  kViolet,
  kTeal,
  kSmoke,
  kIce,
  kGold,
  kDanger,
  kAsh,
  kCinder,
  kBasalt,
  kMaterialCount
};
constexpr const char* kRamps[kMaterialCount] = {"steel", "red",  "fire",   "violet", "teal",   "smoke",
                                                "ice",   "gold", "danger", "ash",    "cinder", "basalt"};
constexpr QuantiseOptions kInked{.dither = 0.5, .outline = 1};

// The flying wing, nose down the screen, 195 × 92 around its middle.
std::vector<Part> midBoss(double flash) {
  std::vector<Part> parts = {
      // The wing, swept back from a blunt nose.
      {poly({{-96, -8},
             {-70, -30},
             {-24, -44},
             {24, -44},
             {70, -30},
             {96, -8},
             {96, 4},
             {60, 14},
             {30, 34},
             {-30, 34},
             {-60, 14},
             {-96, 4}}),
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

// The mid-boss's gun turret, 20 × 30, drawn around the picture's middle (its point lies a pixel
// above it): a domed mount with the thrower's muzzle pointing down.
std::vector<Part> emitter() {
  return {
      {Shape::ellipse(0, -4, 9, 10), kSteel, 5.0, -0.22},         {Shape::ellipse(0, -5, 6, 6.5), kViolet, 4.0, -0.1},
      {Shape::capsule({0, 0}, {0, 12}, 3.2), kSteel, 3.0, -0.22}, {Shape::ellipse(0, 12, 2.2, 1.6), kFire, 1.0, 0.35},
      {Shape::ellipse(0, -6, 2.5, 2.5), kRed, 1.5, 0.4},
  };
}

// The final boss's left side pod, drawn around the picture's middle; the object's point lies
// 33 right of it. The gun sits 27 left of the point and 30 below, the ring thrower 62 left and
// 25 below. `side` −1 paints the right pod, mirrored.
std::vector<Part> sidePod(double side) {
  auto at = [side](double px, double py) { return Point{side < 0 ? -px : px, py}; };
  auto shape = [side](const Shape& s) { return side < 0 ? s.mirrored() : s; };
  std::vector<Part> parts = {
      // The armour slab, bevelled toward the body.
      {shape(poly({{-31, -46}, {18, -49}, {31, -32}, {31, 32}, {18, 49}, {-24, 49}, {-33, 30}, {-33, -30}})), kSteel,
       8.0, -0.22},
      // Plates riveted over it.
      {shape(poly({{-27, -40}, {12, -42}, {22, -28}, {22, -6}, {-27, -6}})), kViolet, 4.0, -0.15},
      {shape(poly({{-27, 0}, {22, 0}, {22, 12}, {-27, 12}})), kViolet, 3.0, -0.15},
      // The strut that holds it to the body.
      {Shape::capsule(at(22, -18), at(33, -18), 4.0), kSmoke, 3.0, 0.0},
      {Shape::capsule(at(22, 18), at(33, 18), 4.0), kSmoke, 3.0, 0.0},
      // The ring thrower: a dark well with a glowing core.
      {Shape::ellipse(at(-29, 24.5).x, 24.5, 8.5, 8.5), kSmoke, 4.0, -0.05},
      {Shape::ellipse(at(-29, 24.5).x, 24.5, 4.5, 4.5), kRed, 2.0, 0.45},
      // The gun's barrel, pointing down, and its muzzle.
      {Shape::capsule(at(6, 8), at(6, 32), 3.6), kSteel, 3.5, -0.22},
      {Shape::ellipse(at(6, 31).x, 31, 2.2, 1.6), kFire, 1.0, 0.35},
      // The sensor slit and the lamps at the corners.
      {Shape::capsule(at(-16, -24), at(4, -24), 1.8), kTeal, 1.0, 0.3},
      {Shape::ellipse(at(-28, -42).x, -42, 2.0, 2.0), kGold, 1.0, 0.4},
      {Shape::ellipse(at(-28, 42).x, 42, 2.0, 2.0), kGold, 1.0, 0.4},
  };
  for (double y : {-44.0, -20.0, 4.0, 28.0})
    parts.push_back({Shape::ellipse(at(26, y).x, y, 1.4, 1.4), kSmoke, 0.8, 0.1});
  return parts;
}

// Burnt ground: a scorched ring of ash round a crater of black cinder, its edge broken up so it
// lies in the ground rather than on it. Stamped, so every pixel is opaque ground or clear.
IndexedImage scorch(const std::vector<::Material>& materials) {
  constexpr int w = 86, h = 76;
  ShadeImage out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5 - w / 2.0) / (w / 2.0), v = (y + 0.5 - h / 2.0) / (h / 2.0);
      const double rough = fractalNoise(x * 0.11, y * 0.11, 3, 6601u);
      const double d = std::sqrt(u * u + v * v) + 0.35 * (rough - 0.5);
      if (d > 0.97) continue;
      ShadePixel& p = out.at(x, y);
      const double grain = 0.25 * (hashUnit(x, y, 0, 71u) - 0.5);
      if (d < 0.42) {
        p.material = kCinder;
        p.tone = std::clamp(0.1 + d * 0.6 + grain, 0.0, 0.6);
      } else if (d < 0.7) {
        p.material = kBasalt;
        p.tone = std::clamp(0.15 + (d - 0.42) + grain, 0.0, 0.7);
      } else {
        p.material = kAsh;
        p.tone = std::clamp(0.3 + (d - 0.7) * 1.5 + grain, 0.0, 0.9);
      }
    }
  return quantise(out, materials, QuantiseOptions{.dither = 0.6});
}

std::string boxText(int left, int top, int right, int bottom) {
  std::ostringstream out;
  out << "box " << left << " " << top << " " << right << " " << bottom << " hit box offset " << left << " " << top;
  return out.str();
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
  add("midBossEmitter", 20, 30, emitter(), boxText(-10, -16, 10, 14));
  add("finalBossLeftPart", 68, 101, sidePod(1.0), boxText(-67, -50, 1, 51));
  add("finalBossRightPart", 68, 100, sidePod(-1.0), boxText(0, -50, 68, 50));

  // What the bosses throw, in the hazards' colours.
  const ::Material& danger = painter.materials[kDanger];
  auto hazard = [&](const std::string& name, const IndexedImage& image) {
    frames.push_back({name, image, centredBox(image.width, image.height, "box")});
  };
  for (int size : {13, 11, 9, 7}) hazard("orb" + std::to_string(size), paintHazardOrb(size, size, danger, 0, 0.0, 0.6));
  hazard("partShot13", paintHazardOrb(13, 13, danger, 4, 0.0, 1.0));
  hazard("partShot9", paintHazardOrb(9, 9, danger, 4, 0.4, 0.5));
  hazard("ringOrb13", paintHazardOrb(13, 13, danger, 3, 0.0, 0.9));
  hazard("ringOrb11", paintHazardOrb(11, 11, danger, 3, 0.5, 0.6));
  // The beam: twelve widths, 20 high, centred on the column it hangs from; the head is the
  // muzzle's glow at the point it is fired from.
  for (int k = 0; k < 12; ++k) {
    constexpr int kWidths[12] = {6, 10, 12, 20, 24, 30, 36, 44, 48, 54, 60, 66};
    const int w = kWidths[k];
    frames.push_back(
        {"beam" + std::to_string(k), paintHazardBeam(w, 20, danger), boxText(-(w / 2), -10, w - w / 2, 10)});
  }
  hazard("beamHead", paintHazardOrb(5, 5, danger, 0, 0.0, 1.0));

  std::string animations =
      "animation midBossLook\nstep 0 0 midBoss 1 0\nstep 0 0 midBossHit 2 0\n"
      "animation finalBossLook\nstep 0 0 finalBoss 1 0\nstep 0 0 finalBossHit 2 0\n"
      "# The orb shrinks and swells: 13, 11, 9 and 7 pixels, two frames each.\n"
      "animation bossOrbLook\nstep 0 0 orb13 2 1\nstep 0 0 orb11 2 2\nstep 0 0 orb9 2 3\nstep 0 0 orb7 2 0\n"
      "# The side pods' shot flares for two frames, then flies small.\n"
      "animation partShotLook\nstep 0 0 partShot13 2 1\nstep 0 0 partShot9 1 1\n"
      "# The ring orb flares, then pulses between 11 and 13 pixels every two frames.\n"
      "animation ringOrbLook\nstep 0 0 ringOrb13 2 1\nstep 0 0 ringOrb11 2 2\nstep 0 0 ringOrb13 2 1\n";
  if (const int status = painter.writeSet("stage6boss", "shared", frames, animations)) return status;

  // The scorch mark, 86 × 76, centred, stamped into the ground.
  const std::vector<ArtFrame> ground = {{"scorchMark", scorch(painter.materials), centredBox(86, 76, "box")}};
  return painter.writeSet("scorchmark", "sortie6", ground, "");
}
