#include "tools/art/models/ship_model.h"

ReliefModel shipModel() {
  ReliefModel m;
  m.underside = 0.45;
  // The fuselage: a long rounded body, pointed at the nose.
  ReliefPart hull;
  hull.shape = Shape::polygon({{0, -15.3},
                               {1.4, -13.0},
                               {2.4, -9.8},
                               {3.1, -5.0},
                               {3.5, 1.0},
                               {3.4, 8.0},
                               {2.8, 12.8},
                               {-2.8, 12.8},
                               {-3.4, 8.0},
                               {-3.5, 1.0},
                               {-3.1, -5.0},
                               {-2.4, -9.8},
                               {-1.4, -13.0}});
  hull.material = kHull;
  hull.height = 4.4;
  hull.round = 3.3;
  hull.gloss = 0.3;
  const int hullPart = m.add(hull);

  // Air intakes flanking the cockpit, blending into the wing roots.
  ReliefPart intake;
  intake.shape = Shape::polygon({{2.4, -6.5}, {4.8, -3.0}, {5.2, 6.0}, {2.6, 7.0}});
  intake.material = kHull;
  intake.base = 0.6;
  intake.height = 2.6;
  intake.round = 1.6;
  intake.gloss = 0.2;
  const int intakePart = m.add(intake, true);

  // Broad swept wings.
  ReliefPart wing;
  wing.shape = Shape::polygon({{3.5, -3.0}, {16.4, 5.6}, {17.3, 9.6}, {14.0, 10.4}, {3.5, 9.4}});
  wing.material = kWing;
  wing.base = 0.5;
  wing.height = 1.4;
  wing.round = 2.4;
  wing.profile = EdgeProfile::chamfer;
  wing.gloss = 0.2;
  const int wingPart = m.add(wing, true);

  // Canards near the nose.
  ReliefPart canard;
  canard.shape = Shape::polygon({{2.2, -10.0}, {6.4, -6.4}, {6.3, -5.0}, {2.4, -5.6}});
  canard.material = kWing;
  canard.base = 0.4;
  canard.height = 1.1;
  canard.round = 1.2;
  canard.profile = EdgeProfile::chamfer;
  m.add(canard, true);

  // Tail planes.
  ReliefPart tail;
  tail.shape = Shape::polygon({{2.6, 8.6}, {8.8, 12.6}, {8.8, 14.8}, {2.6, 14.2}});
  tail.material = kWing;
  tail.base = 0.4;
  tail.height = 1.2;
  tail.round = 1.3;
  tail.profile = EdgeProfile::chamfer;
  m.add(tail, true);

  // Twin fins: thin and tall, so they lean out as the ship banks.
  ReliefPart fin;
  fin.shape = Shape::capsule({4.2, 7.6}, {4.6, 13.4}, 0.55);
  fin.material = kWing;
  fin.base = 1.0;
  fin.height = 4.4;
  fin.round = 0.55;
  m.add(fin, true);

  // Short cannon pods under the wings.
  ReliefPart pod;
  pod.shape = Shape::capsule({10.6, -3.2}, {10.6, 5.4}, 1.3);
  pod.material = kDark;
  pod.base = 1.0;
  pod.height = 1.7;
  pod.round = 1.3;
  pod.gloss = 0.5;
  m.add(pod, true);

  // Engine housing and its glowing nozzle at the tail.
  ReliefPart engine;
  engine.shape = Shape::ellipse(0, 11.8, 2.9, 3.4);
  engine.material = kDark;
  engine.base = 1.5;
  engine.height = 3.3;
  engine.round = 2.4;
  engine.gloss = 0.3;
  m.add(engine);
  ReliefPart nozzle;
  nozzle.shape = Shape::ellipse(0, 13.9, 1.5, 1.1);
  nozzle.material = kGlow;
  nozzle.base = 5.0;
  nozzle.height = 0.2;
  nozzle.glow = 0.8;
  m.add(nozzle);

  // The canopy: glass with a bright glint, in a dark frame.
  ReliefPart frame;
  frame.shape = Shape::ellipse(0, -6.6, 2.3, 4.4);
  frame.material = kDark;
  frame.base = 3.6;
  frame.height = 1.4;
  frame.round = 1.2;
  m.add(frame);
  ReliefPart canopy;
  canopy.shape = Shape::ellipse(0, -6.8, 1.6, 3.6);
  canopy.material = kGlass;
  canopy.base = 4.0;
  canopy.height = 1.6;
  canopy.round = 1.6;
  canopy.gloss = 1.3;
  m.add(canopy);

  // Paint: the nose and a spine stripe in the player's colour, trim bands on the wings, dark
  // intake mouths and panel lines.
  m.paint({Shape::polygon({{0, -16}, {2.0, -12.4}, {-2.0, -12.4}}), kWing, 0.0, {hullPart}});
  m.paint({Shape::polygon({{-0.6, -1.2}, {0.6, -1.2}, {0.6, 9.0}, {-0.6, 9.0}}), kTrim, 0.0, {hullPart}});
  m.paint({Shape::polygon({{12.9, 2.9}, {14.6, 4.1}, {15.4, 10.4}, {13.6, 10.4}}), kTrim, 0.05, {wingPart}});
  m.paint({Shape::polygon({{-12.9, 2.9}, {-14.6, 4.1}, {-15.4, 10.4}, {-13.6, 10.4}}), kTrim, 0.05, {wingPart + 1}});
  m.paint({Shape::polygon({{2.3, -6.8}, {4.9, -3.2}, {4.9, -2.2}, {2.3, -4.6}}), kDark, -0.3, {intakePart}});
  m.paint({Shape::polygon({{-2.3, -6.8}, {-4.9, -3.2}, {-4.9, -2.2}, {-2.3, -4.6}}), kDark, -0.3, {intakePart + 1}});
  m.paint({Shape::polygon({{-4, 3.8}, {4, 3.8}, {4, 4.3}, {-4, 4.3}}), -1, -0.15, {hullPart}});
  m.paint({Shape::polygon({{7.2, 1.4}, {7.8, 1.6}, {8.4, 9.8}, {7.8, 9.8}}), -1, -0.18, {wingPart}});
  m.paint({Shape::polygon({{-7.2, 1.4}, {-7.8, 1.6}, {-8.4, 9.8}, {-7.8, 9.8}}), -1, -0.18, {wingPart + 1}});
  return m;
}
bool shipMaterials(const PalettePlan& plan, const ShipLook& look, std::vector<Material>& materials, std::string& why) {
  materials.assign(kMaterialCount, {});
  for (int m = 0; m < kMaterialCount; ++m)
    if (!materialFromPlan(plan, look.ramps[m], materials[static_cast<size_t>(m)], why)) return false;
  // Dark metal is the lower half of the steel ramp.
  materials[kDark].ramp.resize(6);
  return true;
}

ReliefLight shipLight() {
  ReliefLight light;
  light.x = -0.62;
  light.y = -0.55;
  light.z = 0.46;
  light.ambient = 0.14;
  light.diffuse = 0.9;
  return light;
}

IndexedImage renderShipView(const ReliefRenderer& renderer, const ReliefView& view,
                            const std::vector<Material>& materials, double dither) {
  const QuantiseOptions q{.dither = dither, .outline = 1};
  return quantise(renderer.render(view, shipLight()), materials, q);
}
