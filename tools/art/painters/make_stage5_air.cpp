// make_stage5_air: stage 5's flyers (the swoop fighter, the side sweeper and its rotor ring, the
// tracking diver that the title shares, and stage 5's looks for the burst shooter and the gunship
// that stage 6 also flies) and their shots. The crafts are relief models like stage 2's, rendered
// straight down under the sprites' light from the upper left, bright liveries over silver with
// glowing engines; the shots in the hazards' own colours. The burst shooter and the gunship keep
// stage 6's sizes, boxes and steps: only their look is stage 5's.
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
#include "tools/art/kit/relief.h"

namespace {

enum Material { kSteel, kRed, kFire, kTeal, kSmoke, kIce, kGold, kViolet, kDanger, kMaterialCount };
constexpr const char* kRamps[kMaterialCount] = {"steel", "red",  "fire",   "teal",  "smoke",
                                                "ice",   "gold", "violet", "danger"};
constexpr QuantiseOptions kInked{.dither = 0.5, .outline = 1};
constexpr double kPi = 3.14159265358979;

using Pt = Point;

// A part of a relief model: its shape, material, foot, rise, edge and gloss.
ReliefPart part(const Shape& shape, int material, double base, double height, double round,
                EdgeProfile profile = EdgeProfile::round, double gloss = 0.3) {
  ReliefPart p;
  p.shape = shape;
  p.material = material;
  p.base = base;
  p.height = height;
  p.round = round;
  p.profile = profile;
  p.gloss = gloss;
  return p;
}

// Renders the model into a centred w × h frame under the sprites' light, `lift` brightening it
// (a hit), and quantises it with an ink outline.
IndexedImage rendered(const ReliefModel& model, int w, int h, const std::vector<::Material>& materials,
                      double roll = 0.0, double lift = 0.0) {
  const ReliefRenderer renderer(model);
  ReliefView view = centredView(w, h, roll);
  view.rollHeight = 0.6;
  ReliefLight light;
  light.ambient += lift;
  return quantise(renderer.render(view, light), materials, kInked);
}

// The swoop fighter, a forward-swept interceptor, in a w × h frame; `pitch` 1 nose down the
// screen, −1 turned over with its nose up, the frame's height showing how far it has turned.
ReliefModel swoopFighter(int w, int h, double pitch) {
  const double s = w / 2.0 - 1.5, l = h / 2.0 - 1.5, d = pitch >= 0 ? 1.0 : -1.0;
  auto at = [&](double x, double y) { return Pt{x, y * d}; };
  ReliefModel m;
  // Forward-swept wings: their tips reach toward the nose.
  const Shape wing = Shape::polygon({at(-2, -l * 0.55), at(-s, l * 0.02), at(-s, l * 0.28), at(-2, l * 0.3)});
  m.add(part(wing, kRed, 0.4, 1.3, 1.1, EdgeProfile::chamfer, 0.25), true);
  // Tailplanes and canards.
  m.add(part(Shape::polygon({at(-2, -l * 0.95), at(-s * 0.45, -l * 0.98), at(-s * 0.45, -l * 0.78), at(-2, -l * 0.6)}),
             kRed, 0.6, 1.0, 0.8, EdgeProfile::chamfer, 0.2),
        true);
  m.add(part(Shape::polygon({at(-2, l * 0.45), at(-s * 0.35, l * 0.42), at(-2, l * 0.62)}), kSteel, 1.0, 0.8, 0.6,
             EdgeProfile::chamfer, 0.3),
        true);
  // The fuselage, the canopy near the nose and the two engines' glow at the tail.
  const int body =
      m.add(part(Shape::capsule(at(0, -l * 0.9), at(0, l * 0.85), 2.6), kSteel, 0, 3.2, 2.2, EdgeProfile::round, 0.5));
  m.paint({Shape::capsule(at(0, l * 0.6), at(0, l * 0.9), 3.0), kRed, 0.0, {body}});  // the red nose
  m.add(part(Shape::ellipse(0, l * 0.42 * d, 1.8, std::max(1.6, l * 0.16)), kIce, 2.8, 1.2, 1.0, EdgeProfile::round,
             0.9));
  for (double side : {-1.6, 1.6}) {
    ReliefPart glow = part(Shape::ellipse(side, -l * 0.95 * d, 1.3, 1.3), kFire, 1.5, 1.0, 0.6);
    glow.glow = 0.85;
    m.add(glow);
  }
  // The livery: a silver band across the wings.
  m.paint({Shape::polygon({at(-s, l * 0.1), at(-s * 0.55, l * 0.0), at(-s * 0.55, l * 0.1), at(-s, l * 0.2)}),
           kSteel,
           0.1,
           {}},
          true);
  return m;
}

// The side sweeper: a round armoured sled with two gun pods and a domed cupola; its rotor ring
// turns over it as a separate object.
ReliefModel sideSweeper() {
  ReliefModel m;
  m.add(part(Shape::ellipse(0, 0, 12.0, 13.0), kTeal, 0, 3.6, 3.0, EdgeProfile::round, 0.35));
  // Armour plates: a darker ring round the cupola, a bright stripe down the nose.
  m.paint({Shape::ellipse(0, -1, 8.0, 8.5), kSteel, -0.1, {0}});
  m.paint({Shape::capsule({0, 6}, {0, 11}, 1.4), kGold, 0.1, {0}});
  for (double side : {-8.5, 8.5})
    m.add(part(Shape::capsule({side, -2}, {side, 9}, 2.8), kSteel, 2.0, 2.2, 1.8, EdgeProfile::round, 0.5));
  for (double side : {-8.5, 8.5})
    m.add(part(Shape::ellipse(side, 9.5, 1.2, 1.2), kSmoke, 4.0, 0.4, 0.4, EdgeProfile::round, 0.0));  // the muzzles
  m.add(part(Shape::ellipse(0, -2, 5.0, 5.0), kIce, 3.4, 2.4, 2.4, EdgeProfile::round, 0.9));
  return m;
}

// The sweeper's rotor ring: three blades at `turn`, each a lit vane with a glowing tip.
ReliefModel sweeperRing(double turn) {
  ReliefModel m;
  for (int k = 0; k < 3; ++k) {
    const double a = turn + k * 2.0 * kPi / 3.0, c = std::cos(a), s = std::sin(a);
    m.add(part(Shape::capsule({c * 7.0, s * 6.0}, {c * 15.0, s * 12.5}, 1.7), kGold, 0, 1.2, 1.0, EdgeProfile::round,
               0.6));
    ReliefPart tip = part(Shape::ellipse(c * 16.0, s * 13.3, 1.3, 1.3), kFire, 0.5, 1.0, 0.6);
    tip.glow = 0.9;
    m.add(tip);
  }
  return m;
}

// The tracking diver, a slim dart with delta wings yawing into its curve: `bank` 0 straight
// down, 1 turned its furthest.
ReliefModel trackingDiver(int w, int h, double bank) {
  const double l = std::min(h / 2.0 - 1.5, 18.5), span = 11.0;
  const double a = bank * 0.5, c = std::cos(a), sn = std::sin(a);
  auto at = [&](double x, double y) { return Pt{x * c - y * sn, x * sn + y * c}; };
  (void)w;
  ReliefModel m;
  for (double side : {-1.0, 1.0}) {
    m.add(part(Shape::polygon({at(side * 1.2, l * 0.5), at(side * span, -l * 0.3), at(side * span * 0.85, -l * 0.5),
                               at(side * 1.2, -l * 0.55)}),
               kViolet, 0.3, 1.2, 1.0, EdgeProfile::chamfer, 0.3));
    m.add(part(Shape::capsule(at(side * span * 0.55, -l * 0.2), at(side * span * 0.55, -l * 0.55), 1.1), kSteel, 1.2,
               0.9, 0.8));
  }
  const int body =
      m.add(part(Shape::capsule(at(0, -l * 0.75), at(0, l * 0.9), 2.0), kSteel, 0, 3.0, 1.8, EdgeProfile::round, 0.5));
  m.paint({Shape::capsule(at(0, l * 0.62), at(0, l * 0.95), 2.6), kViolet, 0.0, {body}});  // the painted nose
  const Pt canopy = at(0, l * 0.35);
  m.add(part(Shape::ellipse(canopy.x, canopy.y, 1.4, 2.4), kIce, 2.4, 1.0, 0.9, EdgeProfile::round, 0.9));
  const Pt tail = at(0, -l * 0.78);
  ReliefPart glow = part(Shape::ellipse(tail.x, tail.y, 1.5, 1.5), kFire, 1.0, 1.0, 0.6);
  glow.glow = 0.9;
  m.add(glow);
  return m;
}

// The burst shooter, a twin-boom gun carrier, in a 34 × h frame: nose down the screen, or up
// once it has turned. Below its full 34 pixels it is rolling over to turn, its frame as high as
// it still shows itself, and the booms' dark undersides come round.
ReliefModel burstShooter(int h, bool up) {
  const double l = h / 2.0 - 1.5, s = 15.5, n = up ? -1.0 : 1.0;
  const double roll = 1.0 - (h - 13.0) / 21.0;
  auto at = [&](double x, double y) { return Pt{x, y * n}; };
  ReliefModel m;
  m.underside = 0.4;
  // The dark wing between the booms, swept back from the nose: it stands out on snow.
  m.add(part(Shape::polygon({at(-s, -l * 0.55), at(s, -l * 0.55), at(s - 1, l * 0.05), at(3, l * 0.45),
                             at(-3, l * 0.45), at(-s + 1, l * 0.05)}),
             kSmoke, 0.3, 1.2, 1.0, EdgeProfile::chamfer, 0.3));
  // The booms carry the guns forward and the engines aft.
  const int boom = roll > 0.6 ? kSmoke : kTeal;
  m.add(part(Shape::capsule(at(-s + 3.5, -l * 0.8), at(-s + 3.5, l * 0.75), 3.2), boom, 0.8, 2.4, 2.0,
             EdgeProfile::round, 0.4),
        true);
  m.paint({Shape::capsule(at(-s + 3.5, l * 0.35), at(-s + 3.5, l * 0.8), 3.6), kGold, 0.0, {}}, true);
  m.add(part(Shape::ellipse(-s + 3.5, l * 0.85 * n, 1.3, std::max(0.8, l * 0.08)), kSmoke, 3.0, 0.4, 0.4,
             EdgeProfile::round, 0.0),
        true);  // the muzzles
  ReliefPart engine = part(Shape::ellipse(-s + 3.5, -l * 0.88 * n, 1.8, std::max(1.0, l * 0.1)), kFire, 1.5, 1.0, 0.6);
  engine.glow = 0.85;
  m.add(engine, true);
  // The pod in the middle: red armour, a dark engine cowl aft, the canopy toward the nose.
  const int pod =
      m.add(part(Shape::capsule(at(0, -l * 0.6), at(0, l * 0.7), 4.4), kRed, 0.6, 3.4, 2.6, EdgeProfile::round, 0.45));
  m.paint({Shape::capsule(at(0, -l * 0.6), at(0, -l * 0.3), 4.6), kSmoke, 0.0, {pod}});
  m.add(
      part(Shape::ellipse(0, l * 0.38 * n, 2.2, std::max(1.2, l * 0.2)), kIce, 3.6, 1.0, 0.9, EdgeProfile::round, 0.9));
  return m;
}

// The gunship, a heavy four-engined lifter, in its 90 × 63 frame, nose down the screen: broad
// wings across the top with the engines on their trailing edge (where the glow of its patrol
// flares, 22 and 34 pixels either side), the dark armoured hull that stands out on snow, twin
// gun pods under it.
ReliefModel gunship() {
  ReliefModel m;
  m.underside = 0.4;
  const int wing =
      m.add(part(Shape::polygon({{-44, -12}, {-32, -25}, {32, -25}, {44, -12}, {42, -1}, {16, 9}, {-16, 9}, {-42, -1}}),
                 kTeal, 0, 3.0, 3.0, EdgeProfile::chamfer, 0.25));
  // Gold bands near the tips and a silver leading edge.
  m.paint({Shape::polygon({{-43, -9}, {-40, -12}, {-38, -3}, {-41, -1}}), kGold, 0.0, {wing}}, true);
  m.paint({Shape::polygon({{-42, -1}, {-16, 9}, {-16, 6}, {-42, -4}}), kSteel, 0.1, {wing}}, true);
  for (double x : {-34.0, -22.0, 22.0, 34.0}) {
    m.add(part(Shape::capsule({x, -24}, {x, -6}, 3.8), kSteel, 2.0, 3.0, 2.4, EdgeProfile::round, 0.5));
    ReliefPart nozzle = part(Shape::ellipse(x, -28, 2.6, 2.0), kFire, 4.5, 1.0, 0.6);
    nozzle.glow = 0.85;
    m.add(nozzle);
  }
  const int hull = m.add(part(Shape::polygon({{-15, -30}, {15, -30}, {18, 14}, {8, 30}, {-8, 30}, {-18, 14}}), kSmoke,
                              0, 6.5, 5.0, EdgeProfile::round, 0.4));
  // A red spine and nose, armour seams across the hull.
  m.add(part(Shape::capsule({0, -25}, {0, 15}, 4.2), kRed, 5.5, 1.6, 1.4, EdgeProfile::round, 0.5));
  m.paint({Shape::capsule({0, 25}, {0, 31}, 7.0), kRed, 0.0, {hull}});
  for (double y : {-16.0, -4.0})
    m.paint({Shape::polygon({{-16, y}, {16, y}, {16, y + 1.2}, {-16, y + 1.2}}), kSteel, -0.1, {hull}});
  m.add(part(Shape::ellipse(0, 20, 5.5, 4.5), kIce, 5.0, 1.6, 1.4, EdgeProfile::round, 0.9));
  for (double x : {-13.0, 13.0}) {
    m.add(part(Shape::capsule({x, 1}, {x, 12}, 2.6), kSteel, 4.0, 2.2, 1.8, EdgeProfile::round, 0.4));
    m.add(part(Shape::ellipse(x, 13, 1.5, 1.5), kGold, 6.0, 0.6, 0.5, EdgeProfile::round, 0.6));
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_stage5_air", argc, argv, kRamps, painter)) return status;
  std::vector<ArtFrame> frames;
  auto add = [&](const std::string& name, int w, int h, const IndexedImage& image) {
    frames.push_back({name, image, centredBox(w, h, "box")});
  };
  const std::vector<::Material>& materials = painter.materials;
  const ::Material& danger = painter.materials[kDanger];
  auto hazard = [&](const std::string& name, const IndexedImage& image) {
    frames.push_back({name, image, centredBox(image.width, image.height, "box", true)});
  };

  // The swoop fighter turns over at the bottom of its swoop.
  const int swoopW[7] = {34, 36, 36, 36, 36, 36, 34};
  const int swoopH[7] = {36, 34, 28, 28, 28, 33, 35};
  for (int k = 0; k < 7; ++k)
    add("swoop" + std::to_string(k), swoopW[k], swoopH[k],
        rendered(swoopFighter(swoopW[k], swoopH[k], std::cos(k * kPi / 6.0)), swoopW[k], swoopH[k], materials));
  hazard("swoopShotFlash", paintHazardOrb(32, 6, danger, 0, 0.0, 1.0));
  hazard("swoopShotTrail", paintHazardBeam(27, 3, danger));

  add("sweeperBodyFrame", 27, 29, rendered(sideSweeper(), 27, 29, materials));
  add("sweeperHit", 27, 29, rendered(sideSweeper(), 27, 29, materials, 0.0, 0.35));
  for (int k = 0; k < 6; ++k)
    add("sweeperRing" + std::to_string(k), 37, 31, rendered(sweeperRing(k * 2.0 * kPi / 18.0), 37, 31, materials));
  hazard("sweeperShotFlash", paintHazardOrb(12, 11, danger, 4, 0.0, 1.0));
  hazard("sweeperShotTrail", paintHazardBeam(3, 14, danger));

  // The diver banks harder as its curve tightens: 25 to 40 wide, 29 to 40 high.
  const int diverW[8] = {25, 25, 26, 28, 31, 34, 37, 40};
  const int diverH[8] = {40, 40, 39, 37, 35, 33, 31, 29};
  for (int k = 0; k < 8; ++k)
    add("diver" + std::to_string(k), diverW[k], diverH[k],
        rendered(trackingDiver(diverW[k], diverH[k], k / 7.0), diverW[k], diverH[k], materials));

  // The burst shooter rolls over as it turns: nose down, three stages of the roll, nose up.
  const int burstHeights[4] = {34, 28, 21, 13};
  for (int k = 0; k < 4; ++k) {
    const int h = burstHeights[k];
    add("burstDown" + std::to_string(h), 34, h, rendered(burstShooter(h, false), 34, h, materials));
    if (k < 3) add("burstUp" + std::to_string(h), 34, h, rendered(burstShooter(h, true), 34, h, materials));
  }
  add("gunship", 90, 63, rendered(gunship(), 90, 63, materials));
  add("gunshipHit", 90, 63, rendered(gunship(), 90, 63, materials, 0.0, 0.35));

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
  // The burst shooter's and the gunship's steps are stage 6's.
  auto steps = [&a](const char* name, int count, const int* down, const int* shown, const char* const* look) {
    a << "animation " << name << "\n";
    for (int k = 0; k < count; ++k)
      a << "step 0 " << down[k] << " " << look[k] << " " << shown[k] << " " << (k + 1 < count ? k + 1 : k) << "\n";
  };
  {
    const int down[11] = {7, 6, 3, 2, 1, 0, -1, -2, -3, -5, -8};
    const int shown[11] = {8, 7, 6, 2, 3, 4, 3, 2, 6, 7, 8};
    const char* look[11] = {"burstDown34", "burstDown34", "burstDown28", "burstDown21", "burstDown21", "burstDown13",
                            "burstUp21",   "burstUp21",   "burstUp28",   "burstUp34",   "burstUp34"};
    steps("burstDiveAndTurn", 11, down, shown, look);
  }
  {
    const int down[12] = {-8, -6, -5, -3, -2, -1, 0, 1, 2, 3, 4, 5};
    const int shown[12] = {9, 8, 7, 6, 2, 3, 4, 3, 2, 6, 7, 8};
    const char* look[12] = {"burstUp34",   "burstUp34",   "burstUp34",   "burstUp28",   "burstUp21",   "burstUp21",
                            "burstDown13", "burstDown21", "burstDown21", "burstDown28", "burstDown34", "burstDown34"};
    steps("burstRiseAndTurn", 12, down, shown, look);
  }
  a << "animation gunshipHull\nstep 0 0 gunship 1001 1\nstep 0 0 gunshipHit 2 0\n";
  return painter.writeSet("stage5air", "shared", frames, a.str());
}
