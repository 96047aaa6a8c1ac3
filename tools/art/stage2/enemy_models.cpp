/*
 * Builds each stage-2 relief model by adding raised ReliefParts, each a shape with a material,
 * base height, height, rounding, edge profile and gloss, and painting ReliefDecals onto a
 * ReliefModel. Small helpers fill those structs, turn polygons about the origin and start ground
 * models with no underside. The building kits lay a footprint of half sizes hw and hh about the
 * frame's middle, and structureModel picks a kit and its options from the variant number. Flyers
 * set their own underside. A decal can be tied to one part through the value m.add returned for
 * that part.
 */
#include "tools/art/stage2/enemy_models.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;

// Corners run left-top, right-top, right-bottom, left-bottom; callers give t above b, with y
// growing down the screen.
Shape rect(double l, double t, double r, double b) { return Shape::polygon({{l, t}, {r, t}, {r, b}, {l, b}}); }

// Defaults to a rounded edge with no gloss, which most small fittings use.
ReliefPart part(const Shape& shape, int material, double base, double height, double round,
                EdgeProfile profile = EdgeProfile::round, double gloss = 0.0) {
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

// Every lamp is 0.6 high with 0.4 rounding, so lamps differ only by shape, material, base and
// glow; the turret base, for example, passes 0.95 when lit and 0.2 when dark.
ReliefPart lamp(const Shape& shape, int material, double base, double tone) {
  ReliefPart p = part(shape, material, base, 0.6, 0.4);
  p.glow = tone;
  return p;
}

ReliefDecal decal(const Shape& shape, int material, double toneShift) {
  ReliefDecal d;
  d.shape = shape;
  d.material = material;
  d.toneShift = toneShift;
  return d;
}

// A shape given about the origin, turned by `a` radians (clockwise on the screen).
Point turn(Point p, double a) { return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)}; }
// Each corner is rotated first and only then shifted by (cx, cy), so the shape turns about its own
// origin. With a = π/2, (0, -1) becomes (1, 0): a point straight up moves to the right.
Shape turned(std::initializer_list<Point> corners, double a, double cx = 0, double cy = 0) {
  std::vector<Point> out;
  for (Point p : corners) {
    const Point q = turn(p, a);
    out.push_back({q.x + cx, q.y + cy});
  }
  return Shape::polygon(out);
}

// Ground models stand on the ground: nothing of them lies below it.
ReliefModel grounded() {
  ReliefModel m;
  m.underside = 0.0;
  return m;
}

// The building kits. hw, hh: half the footprint; s: the variant, for the details that differ.

// A hangar: a ribbed barrel roof over the whole footprint, its doors at the end facing down.
void hangar(ReliefModel& m, double hw, double hh, int s, bool across) {
  // Odd variants get the roof material; even ones get bare metal.
  const int roof = s % 2 ? kRoof : kMetal;
  // The barrel curves across `span`, the half size at right angles to its ribs; it rises 0.8 of
  // that and is rounded by all of it.
  const double span = across ? hh : hw;
  const int body = m.add(part(rect(-hw, -hh, hw, hh), roof, 0, span * 0.8, span, EdgeProfile::round, 0.25));
  // Ribs start 3 pixels in from one end and stop 2 short of the other, spaced 4 + s % 3 apart: 4
  // for variants 3 and 9, 5 for 16, 6 for 23.
  for (double r = -(across ? hw : hh) + 3; r < (across ? hw : hh) - 2; r += 4 + s % 3) {
    ReliefDecal rib = across ? decal(rect(r, -hh, r + 1, hh), -1, -0.12) : decal(rect(-hw, r, hw, r + 1), -1, -0.12);
    // Each rib is tied to the roof part, by the value m.add returned for it.
    rib.parts = {body};
    m.paint(rib);
  }
  // One wide door takes the middle 70% of the bottom edge, 3 pixels deep, with a thin steel seam
  // standing on it at base 2.5, the door's height.
  if (!across) {
    m.add(part(rect(-hw * 0.7, hh - 3, hw * 0.7, hh), kAsphalt, 0, 2.5, 0.5, EdgeProfile::flat));
    m.add(part(rect(-0.5, hh - 3, 0.5, hh), kSteel, 2.5, 0.2, 0.2, EdgeProfile::flat));
  } else {
    // Doors start 6 in from the left and step 0.66 hw; with hw = 30 they start at -24, -4.2 and
    // 15.6, each 0.4 hw (12) wide.
    for (double x = -hw + 6; x < hw - 6; x += hw * 0.66)
      m.add(part(rect(x, hh - 3, x + hw * 0.4, hh), kAsphalt, 0, 2.0, 0.5, EdgeProfile::flat));
  }
  // Only variants divisible by 3 (3 and 9 among the hangars) get a lamp near the top-left corner.
  if (s % 3 == 0) m.add(lamp(Shape::ellipse(-hw + 3, -hh + 3, 1.2, 1.2), kFire, span * 0.3, 0.9));
}

// A bunker: a low chamfered block of concrete with a gun slit and a hatch.
void bunker(ReliefModel& m, double hw, double hh, int s) {
  // The block's height, 6 to 8, varies with the variant, and its chamfer is 0.45 of the shorter
  // half side.
  m.add(part(rect(-hw, -hh, hw, hh), kConcrete, 0, 6 + s % 3, std::min(hw, hh) * 0.45, EdgeProfile::chamfer));
  // This hatch-block starts at base 6, the main block's lowest possible height.
  m.add(part(rect(-hw * 0.55, -hh * 0.55, hw * 0.55, hh * 0.55), kConcrete, 6, 2, 1.2, EdgeProfile::chamfer));
  // The gun slit is a dark strip 1.6 high near the bottom edge.
  m.paint(decal(rect(-hw * 0.6, hh * 0.72, hw * 0.6, hh * 0.72 + 1.6), kAsphalt, -0.4));
  m.add(part(Shape::ellipse(hw * 0.2, -hh * 0.1, std::min(hw, hh) * 0.22, std::min(hw, hh) * 0.22),
             s % 2 ? kOlive : kSteel, 8, 1.5, 1.0));
  // Only a bunker more than 14 half-wide gets the pipe down its left side.
  if (hw > 14) m.add(part(Shape::capsule({-hw * 0.4, 0}, {-hw * 0.4, hh * 0.9}, 1.2), kSteel, 8, 1.2, 1.0));
}

// Fuel tanks: domes in rows, joined by pipes, each ringed with a catwalk.
void tanks(ReliefModel& m, double hw, double hh, int s, int cols, int rows) {
  // The footprint is split into a cols × rows grid; each dome sits in the middle of its cell, and
  // its radius is half the cell's shorter side less 0.8, leaving a gap between neighbours.
  const double cw = 2 * hw / cols, ch = 2 * hh / rows;
  const double r = std::min(cw, ch) / 2 - 0.8;
  const int paint = (s % 3 == 0) ? kPaint : (s % 3 == 1) ? kMetal : kTan;
  // Pipes join cell i to cell i + 1 in row order, so the last of one row runs diagonally to the
  // first of the next. For 2 × 2 that gives 0→1, 1→2 and 2→3; a 1 × 1 block has no pipes.
  for (int i = 0; i + 1 < cols * rows; ++i) {
    const double x0 = -hw + cw * (i % cols + 0.5), y0 = -hh + ch * (i / cols + 0.5);
    const double x1 = -hw + cw * ((i + 1) % cols + 0.5), y1 = -hh + ch * ((i + 1) / cols + 0.5);
    m.add(part(Shape::capsule({x0, y0}, {x1, y1}, 1.1), kSteel, 0, 2, 1.0));
  }
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      const double cx = -hw + cw * (col + 0.5), cy = -hh + ch * (row + 0.5);
      // Domes alternate in a checker that shifts with s, every other one 8% smaller.
      const double rx = r * (1.0 - 0.08 * ((row + col + s) % 2));
      m.add(part(Shape::ellipse(cx, cy, rx, rx), paint, 0, rx * 0.7, rx, EdgeProfile::round, 0.35));
      // Two rings are painted on each dome, a darker one of 0.55 radius and a lighter one of 0.42.
      ReliefDecal ring = decal(Shape::ellipse(cx, cy, rx * 0.55, rx * 0.55), -1, -0.1);
      m.paint(ring);
      m.paint(decal(Shape::ellipse(cx, cy, rx * 0.42, rx * 0.42), -1, 0.1));
    }
}

// A radar post: a concrete pad with a hut, a mast and a tilted dish.
void radar(ReliefModel& m, double hw, double hh, int s) {
  // The concrete pad, 2 high; the hut and mast stand at base 2 on it.
  m.add(part(rect(-hw, -hh, hw, hh), kConcrete, 0, 2, 1.0, EdgeProfile::chamfer));
  m.add(part(rect(-hw * 0.85, hh * 0.25, hw * 0.1, hh * 0.9), s % 2 ? kRoof : kOlive, 2, 5, 1.5, EdgeProfile::chamfer));
  // The dish's radius is 0.62 of the shorter half side, centred right of and above the middle.
  const double r = std::min(hw, hh) * 0.62;
  const double cx = hw * 0.2, cy = -hh * 0.3;
  // The mast runs from below the dish's centre up to it.
  m.add(part(Shape::capsule({cx, cy + r * 0.6}, {cx, cy}, 1.3), kSteel, 2, 6, 1.0));
  m.add(part(Shape::ellipse(cx, cy, r, r * 0.78), kSteel, 6, r * 0.45, r * 0.9, EdgeProfile::round, 0.4));
  m.paint(decal(Shape::ellipse(cx - r * 0.15, cy - r * 0.1, r * 0.55, r * 0.42), kIce, -0.05));
  // The lamp sits at 6 + r * 0.45, the dish's base plus its height, so it stands on the dish.
  m.add(lamp(Shape::ellipse(cx, cy, 1.3, 1.3), kFire, 6 + r * 0.45, 0.85));
  // Only posts more than 20 half-high get the extra shed in the lower right.
  if (hh > 20) m.add(part(rect(hw * 0.35, hh * 0.35, hw * 0.9, hh * 0.9), kMetal, 2, 3, 1.0, EdgeProfile::chamfer));
}

// Silos: tall round towers with conical caps in a block.
void silos(ReliefModel& m, double hw, double hh, int s, int cols, int rows) {
  const double cw = 2 * hw / cols, ch = 2 * hh / rows;
  // As with the tanks, one silo per grid cell, its radius half the cell's shorter side less 0.6.
  const double r = std::min(cw, ch) / 2 - 0.6;
  m.add(part(rect(-hw, -hh, hw, hh), kConcrete, 0, 1.5, 1.0, EdgeProfile::chamfer));
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      const double cx = -hw + cw * (col + 0.5), cy = -hh + ch * (row + 0.5);
      // Each tower starts on the 1.5-high slab and rises 10, to 11.5, where its cap begins; olive
      // and concrete alternate by row, shifted by s.
      m.add(part(Shape::ellipse(cx, cy, r, r), (row + s) % 2 ? kOlive : kConcrete, 1.5, 10, 1.0, EdgeProfile::round,
                 0.2));
      m.add(part(Shape::ellipse(cx, cy, r * 0.8, r * 0.8), kMetal, 11.5, r * 0.6, r * 0.8, EdgeProfile::chamfer, 0.3));
    }
}

// A depot: sheds of different heights round a yard of crates.
void depot(ReliefModel& m, double hw, double hh, int s) {
  m.add(part(rect(-hw, -hh, hw, hh), kAsphalt, 0, 1, 0.8, EdgeProfile::chamfer));
  // A wide depot lines its sheds along the top with crates below; a tall one stacks them down the
  // left with crates to the right.
  const bool wide = hw > hh;
  const int sheds = wide ? 3 : 2;
  for (int i = 0; i < sheds; ++i) {
    // The sheds split -1 … 1 into equal bands, each pulled in 0.06 from both ends; with 3 sheds,
    // shed 0 runs from -0.94 to about -0.39 of the half size.
    const double a = -1 + 2.0 * i / sheds + 0.06, b = -1 + 2.0 * (i + 1) / sheds - 0.06;
    // Material and height cycle together with i + s: roof 4 high, rust 6, metal 8.
    const int mat = (i + s) % 3 == 0 ? kRoof : (i + s) % 3 == 1 ? kRust : kMetal;
    const double height = 4 + (i + s) % 3 * 2;
    if (wide)
      m.add(part(rect(hw * a, -hh * 0.9, hw * b, hh * 0.25), mat, 1, height, 1.5, EdgeProfile::chamfer, 0.15));
    else
      m.add(part(rect(-hw * 0.9, hh * a, hw * 0.2, hh * b), mat, 1, height, 1.5, EdgeProfile::chamfer, 0.15));
  }
  // Crates in the yard.
  for (int k = 0; k < 5 + s % 4; ++k) {
    // The fractional parts of fixed products place each crate, so a variant always gets the same
    // yard. For s = 4 and k = 0: u = frac(0.37 × 7) = 0.59, v = frac(0.61 × 2 × 5) ≈ 0.1. Crate
    // count is 5 + s % 4: 5 for variant 4, 7 for 10 and 18, 6 for 25.
    const double u = std::fmod(0.37 * (k + 1) * (s + 3), 1.0), v = std::fmod(0.61 * (k + 2) * (s + 1), 1.0);
    const double cx = wide ? -hw * 0.85 + u * hw * 1.7 : hw * 0.35 + u * hw * 0.45;
    const double cy = wide ? hh * 0.45 + v * hh * 0.35 : -hh * 0.85 + v * hh * 1.7;
    m.add(part(rect(cx - 1.6, cy - 1.6, cx + 1.6, cy + 1.6), k % 2 ? kTan : kOlive, 1, 2.5, 0.6, EdgeProfile::chamfer));
  }
}

// A control tower: a long block with a round glazed cab at its top end and aerials.
void tower(ReliefModel& m, double hw, double hh, int s) {
  // The block leaves the top 0.65 of hh above it free for the cab.
  m.add(part(rect(-hw, -hh * 0.35, hw, hh), s % 2 ? kConcrete : kTan, 0, 6, 1.5, EdgeProfile::chamfer));
  // The cab's radius is capped by 0.95 hw and 0.34 hh, so it fits both the width and the space
  // above the block.
  const double r = std::min(hw * 0.95, hh * 0.34);
  // The cab is centred r + 0.5 below the top edge, so its top stays half a pixel inside the frame.
  m.add(part(Shape::ellipse(0, -hh + r + 0.5, r, r), kConcrete, 0, 12, 1.5, EdgeProfile::round, 0.1));
  m.add(part(Shape::ellipse(0, -hh + r + 0.5, r * 0.8, r * 0.8), kIce, 12, 2.5, r * 0.6, EdgeProfile::round, 0.6));
  m.add(part(Shape::capsule({0, -hh + r}, {0, -hh + r * 1.9}, 0.8), kSteel, 14, 2, 0.6));
  // Window bands every 7 pixels, from 0.2 hh above the middle to 4 short of the bottom edge.
  for (double y = -hh * 0.2; y < hh - 4; y += 7) {
    m.paint(decal(rect(-hw * 0.8, y, hw * 0.8, y + 1.5), kIce, -0.2));
  }
  // The lamp's base 6 matches the block's height.
  m.add(lamp(Shape::ellipse(hw * 0.6, hh * 0.85, 1.2, 1.2), kFire, 6, 0.8));
}

}  // namespace

ReliefModel structureModel(int variant, int w, int h) {
  ReliefModel m = grounded();
  // Half sizes one pixel inside the frame, leaving room for the outline.
  const double hw = w / 2.0 - 1.0, hh = h / 2.0 - 1.0;
  // Variants 2 to 26 each name a kit and its options; variant 27, and any other number, falls to
  // the tower.
  switch (variant) {
    case 2:
      bunker(m, hw, hh, variant);
      break;
    case 3:
      hangar(m, hw, hh, variant, false);
      break;
    case 4:
      depot(m, hw, hh, variant);
      break;
    case 5:
      tanks(m, hw, hh, variant, 2, 2);
      break;
    case 6:
      radar(m, hw, hh, variant);
      break;
    case 7:
      silos(m, hw, hh, variant, 2, 2);
      break;
    case 8:
      bunker(m, hw, hh, variant);
      break;
    case 9:
      hangar(m, hw, hh, variant, true);
      break;
    case 10:
      depot(m, hw, hh, variant);
      break;
    case 11:
      tanks(m, hw, hh, variant, 2, 1);
      break;
    case 12:
      bunker(m, hw, hh, variant);
      break;
    case 13:
      radar(m, hw, hh, variant);
      break;
    case 14:
      tanks(m, hw, hh, variant, 1, 1);
      break;
    case 15:
      silos(m, hw, hh, variant, 2, 3);
      break;
    case 16:
      hangar(m, hw, hh, variant, false);
      break;
    case 17:
      tower(m, hw, hh, variant);
      break;
    case 18:
      depot(m, hw, hh, variant);
      break;
    case 19:
      tanks(m, hw, hh, variant, 3, 3);
      break;
    case 20:
      tower(m, hw, hh, variant);
      break;
    case 21:
      bunker(m, hw, hh, variant);
      break;
    case 22:
      radar(m, hw, hh, variant);
      break;
    case 23:
      hangar(m, hw, hh, variant, false);
      break;
    case 24:
      silos(m, hw, hh, variant, 2, 2);
      break;
    case 25:
      depot(m, hw, hh, variant);
      break;
    case 26:
      tanks(m, hw, hh, variant, 2, 3);
      break;
    default:
      tower(m, hw, hh, variant);
      break;
  }
  return m;
}

ReliefModel turretHeadModel(double dx, double dy) {
  ReliefModel m = grounded();
  // With (dx, dy) = (0, -1) a is 0 and the barrel, drawn pointing up, stays up; (1, 0) gives π/2,
  // turning it to the right.
  const double a = std::atan2(dx, -dy);  // 0 up, clockwise
  m.add(part(Shape::ellipse(0, 0, 6.2, 6.2), kOlive, 4, 3.5, 3.0, EdgeProfile::round, 0.3));
  m.add(part(turned({{-1.6, -1}, {1.6, -1}, {1.6, -8.6}, {-1.6, -8.6}}, a), kSteel, 6, 1.8, 1.0, EdgeProfile::round,
             0.4));
  m.add(part(turned({{-2.1, -8.6}, {2.1, -8.6}, {2.1, -10.2}, {-2.1, -10.2}}, a), kSteel, 6, 2.0, 0.8));
  // The hub starts at 7.5, the top of the ring (4 + 3.5).
  m.add(part(Shape::ellipse(0, 0, 2.6, 2.6), kMetal, 7.5, 1.2, 1.2));
  return m;
}

ReliefModel turretBaseModel(bool lampOn, bool hit) {
  ReliefModel m = grounded();
  // A hit turns both the block and its ring red.
  m.add(part(rect(-11, -15, 11, 15), hit ? kRed : kConcrete, 0, 4, 3, EdgeProfile::chamfer));
  m.add(part(Shape::ellipse(0, 0, 9, 9), hit ? kRed : kRock, 4, 1.5, 1.5, EdgeProfile::chamfer));
  m.paint(decal(rect(-10, 11, 10, 13), kAsphalt, -0.3));
  for (int k = 0; k < 4; ++k) {
    // k % 2 picks the right or left side and k / 2 the bottom or top, so the four bolts sit one at
    // each corner.
    const double sx = k % 2 ? 8.5 : -8.5, sy = k / 2 ? 12 : -12;
    m.add(part(Shape::ellipse(sx, sy, 1.2, 1.2), kSteel, 4, 0.8, 0.6));
  }
  m.add(lamp(Shape::ellipse(-8, -12.5, 1.3, 1.3), kFire, 4, lampOn ? 0.95 : 0.2));
  return m;
}

ReliefModel vehicleModel(int k, int w, int h) {
  ReliefModel m = grounded();
  const double hw = w / 2.0 - 1.0, hh = h / 2.0 - 1.0;
  // Before frame 7 the tank grows from frame to frame, half width 7 + 0.5k and half length 5 +
  // 1.4k, each capped by the frame: 7 × 5 at frame 0, 10 × 13.4 at frame 6; frame 7 fills the
  // frame.
  const double tank = k < 7 ? std::min(hw, 7.0 + k * 0.5) : hw;
  const double tl = k < 7 ? std::min(hh, 5.0 + k * 1.4) : hh;
  if (k < 7) {
    // The dust the tracks throw up, spreading as it starts.
    const int puffs = 3 + k;
    for (int p = 0; p < puffs; ++p) {
      // The 3 + k puffs are evenly spaced round an ellipse, the ring turned 0.4 radians further
      // each frame.
      const double a = p * 2 * kPi / puffs + k * 0.4;
      const double px = std::cos(a) * (hw - hh * 0.25) * 0.7, py = std::sin(a) * hh * 0.45;
      const double r = std::min(hw, hh) * 0.35 + 0.5;
      // Each puff's radii are capped by its distance to the frame's edge, so none crosses it.
      m.add(part(Shape::ellipse(px, py, std::min(r, hw - std::fabs(px)), std::min(r, hh - std::fabs(py))), kSmoke, 0, 3,
                 r));
    }
  }
  const int hull = k == 7 ? kOlive : kOlive;
  // Tracks fill the outer 45% of each side.
  m.add(part(rect(-tank, -tl, -tank * 0.55, tl), kAsphalt, 0, 2.5, 0.6, EdgeProfile::chamfer));
  m.add(part(rect(tank * 0.55, -tl, tank, tl), kAsphalt, 0, 2.5, 0.6, EdgeProfile::chamfer));
  m.add(part(rect(-tank * 0.6, -tl * 0.85, tank * 0.6, tl * 0.85), hull, 1, 3, 1.2, EdgeProfile::chamfer, 0.15));
  const double tr = std::min(tank, tl) * 0.45;
  m.add(part(Shape::ellipse(0, -tl * 0.1, tr, tr), hull, 4, 2.5, tr * 0.8, EdgeProfile::round, 0.25));
  m.add(part(Shape::capsule({0, -tl * 0.1}, {0, tl * 0.95}, 0.9), kSteel, 5, 1.0, 0.8));
  if (k == 7) m.add(lamp(Shape::ellipse(-tank * 0.3, -tl * 0.85, 1.0, 0.8), kFire, 4, 0.7));
  return m;
}

ReliefModel gullModel(int k, int h) {
  ReliefModel m;
  m.underside = 0.3;
  // One full wing beat takes 9 frames.
  const double beat = std::sin(k * 2 * kPi / 9.0);
  // On the down stroke (beat ≥ 0) the wing tips swing as far as h / 2 - 1.2; on the up stroke only
  // 0.4 of that. At k = 2, beat ≈ 0.985.
  const double tip = (h / 2.0 - 1.2) * (beat >= 0 ? 1.0 : -0.4) * std::fabs(beat);
  const double half = h / 2.0 - 1.0;
  m.add(part(Shape::polygon({{-11.5, tip}, {-4, -1.5}, {4, -1.5}, {11.5, tip}, {3, 1.5}, {-3, 1.5}}), kSteel, 0, 1.2,
             1.0));
  // The body's half length is capped at 5.5, whatever the frame height.
  m.add(part(Shape::ellipse(0, 0, 1.8, std::min(half, 5.5)), kSteel, 0, 2.0, 1.5, EdgeProfile::round, 0.3));
  // The gold mark sits at the body's lower end.
  m.add(part(Shape::ellipse(0, std::min(half, 5.5) - 0.6, 0.8, 0.9), kGold, 1.5, 0.6, 0.5));
  m.paint(decal(Shape::polygon({{-11.5, tip}, {-9.5, tip - 1.2}, {-8.0, tip + 1.2}}), kAsphalt, 0));
  m.paint(decal(Shape::polygon({{11.5, tip}, {9.5, tip - 1.2}, {8.0, tip + 1.2}}), kAsphalt, 0));
  return m;
}

ReliefModel gunshipModel(bool hit) {
  ReliefModel m;
  m.underside = 0.4;
  const int skin = hit ? kIce : kMetal;
  // The wings span the top half; the hull and its gun pods hang below the middle.
  m.add(part(Shape::polygon({{-43, -6}, {-30, -18}, {30, -18}, {44, -6}, {40, 0}, {-40, 0}}), skin, 0, 3, 3,
             EdgeProfile::round, 0.2));
  m.add(part(Shape::polygon({{-18, -18}, {18, -18}, {29, 2}, {22, 20}, {-22, 20}, {-26, 2}}), hit ? kIce : kSteel, 0, 6,
             5, EdgeProfile::round, 0.3));
  // The glazed canopy starts at 5 on the hull.
  m.add(part(Shape::ellipse(0, -4, 9, 6), kIce, 5, 2, 3, EdgeProfile::round, 0.6));
  // Each side gets a gun pod, a wing lamp and an engine, mirrored by sx.
  for (double sx : {-1.0, 1.0}) {
    m.add(part(Shape::capsule({sx * 17.5, 4}, {sx * 17.5, 20}, 3), kSteel, 2, 3, 2, EdgeProfile::round, 0.3));
    m.add(lamp(Shape::ellipse(sx * 35, -12, 3, 2.5), kFire, 2, hit ? 1.0 : 0.75));
    m.add(part(Shape::ellipse(sx * 26, -11, 4, 5), kSteel, 2, 2.5, 2));
  }
  m.paint(decal(rect(-40, -5, -30, -3), kRed, 0));
  m.paint(decal(rect(30, -5, 40, -3), kRed, 0));
  return m;
}

ReliefModel podLauncherModel(int open, int w) {
  ReliefModel m;
  m.underside = 0.4;
  const double hw = w / 2.0 - 1.0;
  // Each step of `open` spreads the side panels 0.9 further: 3.6 when fully open.
  const double gap = open * 0.9;
  m.add(part(Shape::polygon({{-5, -9}, {5, -9}, {6.5, 2}, {0, 9}, {-6.5, 2}}), kRust, 0, 3.5, 3, EdgeProfile::round,
             0.2));
  for (double sx : {-1.0, 1.0}) {
    // The panels' outer edge is capped at hw, so they stay in the frame as they spread.
    const double in = 3.0 + gap, out = std::min(hw, 9.5 + gap);
    m.add(part(Shape::polygon({{sx * in, -8}, {sx * out, -5}, {sx * out, 6}, {sx * in, 8}}), kMetal, 0, 2.5, 1.5,
               EdgeProfile::round, 0.25));
  }
  // The lamp brightens with `open`, from 0.5 closed to 0.9 open.
  m.add(lamp(Shape::ellipse(0, 6, 1.4, 1.4), kFire, 2, 0.5 + 0.1 * open));
  return m;
}

ReliefModel fallingLauncherModel(int trail) {
  ReliefModel m;
  m.underside = 0.4;
  // The trail rises from the casing: the object's position is the casing's top edge.
  m.add(part(Shape::capsule({0.5, -static_cast<double>(trail) + 1.5}, {0.5, 0}, 1.1), kSmoke, 0, 1.0, 1.0));
  m.add(part(rect(-1.5, 0, 2.5, 17), kRust, 0, 2, 1.5, EdgeProfile::round, 0.3));
  m.add(lamp(Shape::ellipse(0.5, 1, 1.2, 1.2), kFire, 1, 0.9));
  return m;
}

ReliefModel podModel(int w) {
  ReliefModel m;
  m.underside = 0.4;
  const double hw = w / 2.0 - 1.0;
  m.add(part(Shape::ellipse(0, 0, hw, 9), kRed, 0, 3.5, 3.5, EdgeProfile::round, 0.35));
  m.add(part(Shape::ellipse(0, -2, hw * 0.45, 3.5), kIce, 3, 1.2, 1.2, EdgeProfile::round, 0.6));
  m.add(lamp(Shape::ellipse(0, 6.5, 1.5, 1.5), kFire, 3, 0.85));
  return m;
}

ReliefModel mineLayerModel(int w, int h, bool hatchOpen) {
  ReliefModel m;
  m.underside = 0.3;
  // With the hatch open the hull is drawn 30 high whatever h is, and dy lifts it one pixel.
  const double hw = w / 2.0 - 1.0, hh = (hatchOpen ? 30 : h) / 2.0 - 1.0;
  const double dy = hatchOpen ? -1.0 : 0.0;
  // The scale follows the frame's width: w = 25 gives hw = 11.5 and s ≈ 0.39, which picks blue.
  const double s = hw / 29.5;  // 1 when fully surfaced
  // Blue below 0.45, teal below 0.8, metal from there up; heights and rounding below grow with s
  // as well.
  const int skin = s < 0.45 ? kBlue : s < 0.8 ? kTeal : kMetal;
  m.add(part(Shape::polygon({{-hw, -hh * 0.2 + dy},
                             {-hw * 0.6, -hh + dy},
                             {hw * 0.6, -hh + dy},
                             {hw, -hh * 0.2 + dy},
                             {hw * 0.45, hh + dy},
                             {-hw * 0.45, hh + dy}}),
             skin, 0, 4 * s + 1, 4 * s + 1, EdgeProfile::round, 0.25));
  m.add(part(Shape::ellipse(0, -hh * 0.2 + dy, hw * 0.25, hh * 0.45), s < 0.45 ? kBlue : kRust, 3 * s + 1, 2 * s + 0.5,
             2 * s + 0.5, EdgeProfile::round, 0.4));
  // Only when more than half surfaced does the hull show its two lamps.
  if (s > 0.5) {
    for (double sx : {-1.0, 1.0}) m.add(lamp(Shape::ellipse(sx * hw * 0.7, -hh * 0.45 + dy, 2, 1.5), kFire, 2, 0.7));
  }
  if (hatchOpen) {
    m.add(part(rect(-5, hh - 1 + dy, 5, hh + 2 + dy), kAsphalt, 0, 1, 0.5, EdgeProfile::flat));
    m.add(part(Shape::ellipse(0, hh + 1.5 + dy, 3.5, 2.5), kDanger, 0, 2, 1.5));  // the mine coming out
  }
  return m;
}

ReliefModel mineModel() {
  ReliefModel m;
  m.underside = 0.4;
  m.add(part(Shape::ellipse(0, 0, 3.6, 3.0), kDanger, 0, 2.5, 2.5, EdgeProfile::round, 0.4));
  for (int k = 0; k < 4; ++k) {
    // The spikes point at 45°, 135°, 225° and 315°, reaching 4.6 across and 3.2 up and down.
    const double a = k * kPi / 2 + kPi / 4;
    m.add(part(Shape::capsule({0, 0}, {std::cos(a) * 4.6, std::sin(a) * 3.2}, 0.7), kSteel, 0, 1.5, 0.6));
  }
  // The lamp's base, 2.5, is the ball's height.
  m.add(lamp(Shape::ellipse(0, 0, 1.0, 1.0), kDanger, 2.5, 0.9));
  return m;
}
