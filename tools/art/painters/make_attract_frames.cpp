// make_attract_frames: the frame sets `logo` and `attract`.
//
// `logo`: the rotating logo's six dots (15, 13, 11, 9, 7 and 5 pixels square, centred), steel
// rings open in the middle, lit from the upper left with a sky-blue glint and an ink rim, in the title's own colours
// (224-255) so they show in colour over the greyed stage; and the spinner's 1×1 frame.
//
// `attract`: the attract stage's own enemies in the shared sprite block (the title greys it, so
// they are shaped by brightness): the accelerating diver, the tracking diver that comes straight
// down here, the four small ground targets opening
// their shutters, the hatches and their covers, and the craters they leave, which are painted in
// stage 1's ground ramps so a shadow passing over one darkens it as it darkens the ground.
// Sizes, boxes and timings are the game's rules.
//
//   make_attract_frames <palette plan> <output folder>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/kit/painter.h"
#include "tools/art/kit/relief.h"
#include "tools/art/stage2/enemy_models.h"

namespace {

// The ramps, in the order startPainter loads them.
enum Ramp { kInk, kSteel, kOlive, kRust, kRed, kGold, kSmoke, kDust, kRock, kTInk, kTSteel, kTSky, kBlue };
constexpr const char* kRamps[] = {"ink",  "steel",   "olive", "rust",   "red",  "gold", "smoke",
                                  "dust", "redrock", "tink",  "tsteel", "tsky", "blue"};

using Shader = std::function<ShadePixel(double x, double y)>;  // x, y: pixel centre from the middle

IndexedImage paint(int width, int height, const Shader& shader, const std::vector<Material>& materials,
                   int outline = -1, double dither = 0.35) {
  ShadeImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.at(x, y) = shader(x + 0.5 - width / 2.0, y + 0.5 - height / 2.0);
  QuantiseOptions q;
  q.dither = dither;
  q.outline = outline;
  return quantise(image, materials, q);
}

// A lit dome of radii rx, ry: the light falls from the upper left.
double domeLight(double x, double y, double rx, double ry) {
  const double u = x / rx, v = y / ry, r2 = u * u + v * v;
  if (r2 >= 1) return -1;
  const double z = std::sqrt(1 - r2);
  return std::clamp(0.15 + 0.85 * (-0.5 * u - 0.6 * v + 0.62 * z), 0.0, 1.0);
}

// The logo's bead: a steel ring lit from the upper left with a sky glint, its outer rim in ink.
// The logo turns over the menu, so its middle is open: the letters behind show through it.
IndexedImage dot(int size, const std::vector<Material>& materials) {
  const double r = size / 2.0 - 0.2;
  const double hole = size >= 9 ? r * 0.5 : r * 0.42;
  const double middle = (r + hole) / 2, half = (r - hole) / 2;
  return paint(
      size, size,
      [&](double x, double y) -> ShadePixel {
        const double d = std::hypot(x, y);
        if (d > r || d < hole) return {};
        // The ring's tube, rounded across: its normal leans out at the outer edge, in at the inner.
        const double t = std::clamp((d - middle) / half, -1.0, 1.0);
        const double nx = d > 0 ? t * x / d : 0, ny = d > 0 ? t * y / d : 0, nz = std::sqrt(1 - t * t);
        const double light = std::clamp(0.15 + 0.85 * (-0.5 * nx - 0.6 * ny + 0.62 * nz), 0.0, 1.0);
        const double glintX = -middle * 0.7071, glintY = -middle * 0.7071;
        if (std::hypot(x - glintX, y - glintY) < std::max(0.75, half * 0.6)) return {kTSky, 1.0, 1};
        if (size >= 9 && d > r - 0.9) return {kTInk, 0.6, 0};
        return {kTSteel, light, 1};
      },
      materials, -1, 0.2);
}

// Renders a relief model into a frame whose model origin lies on pixel (originX, originY).
IndexedImage rendered(const ReliefModel& model, int width, int height, double originX, double originY,
                      const std::vector<Material>& materials) {
  const ReliefRenderer renderer(model);
  ReliefView view = centredView(width, height, 0.0);
  view.originX = originX;
  view.originY = originY;
  QuantiseOptions q;
  q.dither = 0.35;
  q.outline = 1;
  return quantise(renderer.render(view, ReliefLight{}), materials, q);
}

// A rectangle with its corners cut by `cut`, as a polygon.
Shape cutBox(double left, double top, double right, double bottom, double cut) {
  return Shape::polygon({{left + cut, top},
                         {right - cut, top},
                         {right, top + cut},
                         {right, bottom - cut},
                         {right - cut, bottom},
                         {left + cut, bottom},
                         {left, bottom - cut},
                         {left, top + cut}});
}

// A part of the relief model: its shape, material, foot, rise, edge and gloss.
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

// The diver: a wide swept wing on a slim fuselage, nose down, seen from above, with an engine
// pod under each wing, a canopy near the nose and a lamp at each tip.
IndexedImage diver(const std::vector<Material>& materials) {
  ReliefModel m;
  const Shape wing = Shape::polygon({{-1, -5}, {-35.5, -1}, {-35.5, 3}, {-1, 6}});
  const int left = m.add(part(wing, kOlive, 0, 1.4, 1.2, EdgeProfile::chamfer, 0.2));
  const int right = m.add(part(wing.mirrored(), kOlive, 0, 1.4, 1.2, EdgeProfile::chamfer, 0.2));
  m.add(part(Shape::capsule({0, -7.5}, {0, 6.5}, 3.4), kSteel, 0, 3.2, 2.5, EdgeProfile::round, 0.5));
  for (double side : {-18.0, 18.0})
    m.add(part(Shape::capsule({side, -3}, {side, 4}, 2.2), kSteel, 1.0, 1.8, 1.8, EdgeProfile::round, 0.4));
  m.add(part(Shape::ellipse(0, 3, 1.6, 2.6), kBlue, 3.0, 1.0, 1.0, EdgeProfile::round, 0.9));
  for (double side : {-34.5, 34.5}) {
    ReliefPart lamp = part(Shape::ellipse(side, 1.5, 1.1, 1.1), kRed, 1.2, 0.6, 0.6);
    lamp.glow = 0.9;
    m.add(lamp);
  }
  // Rust bands across the wings.
  m.paint({Shape::polygon({{-10, -8}, {-13, -8}, {-13, 9}, {-10, 9}}), kRust, 0.0, {left}});
  m.paint({Shape::polygon({{10, -8}, {13, -8}, {13, 9}, {10, 9}}), kRust, 0.0, {right}});
  return rendered(m, 73, 18, 37, 9, materials);
}

// The tracking diver as the title shows it, coming straight down and beating its wings: a slim
// dart, nose down, its wings `spread` (1 wide open across a 29×29 frame, 0 folded back along the
// hull in a 15×28 one), a canopy near the nose and the engine's glow at its tail.
IndexedImage trackingDiver(int width, int height, double spread, const std::vector<Material>& materials) {
  ReliefModel m;
  const double s = width / 2.0 - 0.6, l = height / 2.0 - 0.6;
  const double root = -l * 0.35, tip = -l * (0.1 + 0.55 * (1 - spread));
  const Shape wing = Shape::polygon({{-1.5, root}, {-s, tip - 3}, {-s, tip + 1.5}, {-1.5, l * 0.45}});
  m.add(part(wing, kOlive, 0, 1.4, 1.0, EdgeProfile::chamfer, 0.3));
  m.add(part(wing.mirrored(), kOlive, 0, 1.4, 1.0, EdgeProfile::chamfer, 0.3));
  m.add(part(Shape::capsule({0, -l + 2.5}, {0, l - 2.5}, 2.6), kSteel, 0.5, 3.0, 2.2, EdgeProfile::round, 0.5));
  m.add(part(Shape::ellipse(0, l * 0.45, 1.3, 2.4), kBlue, 3.0, 1.0, 1.0, EdgeProfile::round, 0.9));
  ReliefPart glow = part(Shape::ellipse(0, -l + 1.6, 1.5, 1.3), kRed, 1.0, 0.6, 0.6);
  glow.glow = 0.8;
  m.add(glow);
  return rendered(m, width, height, width / 2.0, height / 2.0, materials);
}

// A round ground target whose shutter opens to `open` (0 shut … 1 open), `lamp` lighting its
// ring: a concrete collar, four leaves drawn back into it, the gun well in the middle.
IndexedImage groundTarget(int width, int height, double open, double lamp, Ramp collar,
                          const std::vector<Material>& materials) {
  const double rx = width / 2.0 - 0.6, ry = height / 2.0 - 0.6;
  return paint(
      width, height,
      [&](double x, double y) -> ShadePixel {
        const double light = domeLight(x, y, rx, ry);
        if (light < 0) return {};
        const double u = x / rx, v = y / ry, r = std::sqrt(u * u + v * v);
        if (r > 0.72) {
          // The collar's studs catch the lamp light.
          const double a = std::atan2(v, u);
          if (lamp > 0 && std::abs(std::fmod(a + 7.0, 0.785) - 0.39) < 0.12 && r < 0.88) return {kGold, lamp, 1};
          return {collar, 0.25 + 0.7 * light, 0.3};
        }
        const double hole = 0.7 * open;
        if (r < hole) {
          if (r < hole * 0.45) return {kRed, 0.35 + 0.5 * open, 0};  // the gun's muzzle glows
          return {kInk, 0.3 + 0.4 * (1 - r / std::max(hole, 0.01)), 0};
        }
        // The leaves: four segments with dark seams between them.
        const double a = std::atan2(v, u) + 0.3 * (1 - open);
        const double seam = std::abs(std::fmod(a + 7.0, 1.5708) - 0.785);
        return {kSteel, seam < 0.08 ? 0.1 : 0.3 + 0.55 * light, 0.6};
      },
      materials, 1);
}

// A hatch bay's door, its two leaves sliding apart by `open` (0 … 1) over the dark pit, inside a
// steel frame; hazard stripes on the leaves. `mirror` turns it for the other side of the bay.
IndexedImage hatch(double open, bool mirror, const std::vector<Material>& materials) {
  constexpr double kHalfW = 11.5, kHalfH = 15.5, kFrame = 1.6;
  const double side = mirror ? -1 : 1;
  ReliefModel m;
  m.add(part(Shape::polygon({{-kHalfW, -kHalfH}, {kHalfW, -kHalfH}, {kHalfW, kHalfH}, {-kHalfW, kHalfH}}), kInk, 0, 0.3,
             0.3, EdgeProfile::flat, 0));
  // The frame: four bars.
  for (const auto& [l, t, r, b] : {std::array<double, 4>{-kHalfW, -kHalfH, kHalfW, -kHalfH + kFrame},
                                   std::array<double, 4>{-kHalfW, kHalfH - kFrame, kHalfW, kHalfH},
                                   std::array<double, 4>{-kHalfW, -kHalfH, -kHalfW + kFrame, kHalfH},
                                   std::array<double, 4>{kHalfW - kFrame, -kHalfH, kHalfW, kHalfH}})
    m.add(part(cutBox(l, t, r, b, 0), kSteel, 0, 2.0, 0.8, EdgeProfile::chamfer, 0.4));
  // The leaves: each from the frame to the gap in the middle.
  const double reach = (kHalfH - kFrame) * (1 - open);
  for (double dir : {-1.0, 1.0}) {
    if (reach < 0.8) continue;
    const double outer = dir * (kHalfH - kFrame), inner = outer - dir * reach;
    const int leaf =
        m.add(part(cutBox(-kHalfW + kFrame, std::min(outer, inner), kHalfW - kFrame, std::max(outer, inner), 0.5),
                   kSmoke, 0.3, 1.2, 0.7, EdgeProfile::chamfer, 0.3));
    for (double k = -30; k < 30; k += 6)
      m.paint({Shape::polygon({{k * side, -kHalfH},
                               {(k + 3) * side, -kHalfH},
                               {(k + 3 + 32) * side, kHalfH},
                               {(k + 32) * side, kHalfH}}),
               kGold,
               0.1,
               {leaf}});
  }
  return rendered(m, 24, 32, 12, 16, materials);
}

// The cover slid off a hatch: a heavy bevelled plate with a rivet at each corner and across the
// middle, plain olive or striped.
IndexedImage cover(int look, const std::vector<Material>& materials) {
  ReliefModel m;
  const int plate = m.add(
      part(cutBox(-23.5, -23.5, 23.5, 23.5, 4), look == 0 ? kOlive : kSmoke, 0, 2.5, 2.2, EdgeProfile::chamfer, 0.3));
  if (look == 1)
    for (double k = -60; k < 60; k += 12)
      m.paint({Shape::polygon({{k, -24}, {k + 6, -24}, {k + 54, 24}, {k + 48, 24}}), kGold, 0.0, {plate}});
  for (double u : {-17.0, 0.0, 17.0})
    for (double v : {-17.0, 0.0, 17.0})
      if (u != 0 || v != 0) m.add(part(Shape::ellipse(u, v, 1.6, 1.6), kSteel, 2.5, 0.8, 0.8, EdgeProfile::round, 0.8));
  m.add(part(Shape::ellipse(0, 0, 5, 5), kSteel, 2.5, 1.2, 1.0, EdgeProfile::round, 0.5));  // the lifting eye
  return rendered(m, 48, 48, 24, 24, materials);
}

// A crater burnt into the ground, in stage 1's rock and dust: a dark bowl with a raised rim.
IndexedImage crater(int width, int height, const std::vector<Material>& materials) {
  const double rx = width / 2.0 - 0.5, ry = height / 2.0 - 0.5;
  return paint(
      width, height,
      [&](double x, double y) -> ShadePixel {
        const double u = x / rx, v = y / ry, r = std::sqrt(u * u + v * v);
        const double ragged = 0.9 + 0.1 * std::sin(std::atan2(v, u) * 7 + 1.3);
        if (r > ragged) return {};
        if (r > ragged - 0.22) return {kDust, std::clamp(0.6 - 0.4 * (u + v), 0.0, 1.0), 0.2};
        return {kRock, 0.05 + 0.35 * r + 0.1 * (u + v), 0};
      },
      materials, -1, 0.6);
}

// A turret's base seen from above: an armoured hull on two tracks whose links move on with
// `phase`, and the ring its head turns on at the object's position; lying across for the looks
// that crawl sideways. The hit look's hull burns red. (left, top): the box's corner from the
// object's position.
IndexedImage turretBase(int width, int height, int left, int top, bool across, int phase, bool hit,
                        const std::vector<Material>& materials) {
  const double cx = left + width / 2.0, cy = top + height / 2.0;
  const double halfAcross = (across ? height : width) / 2.0 - 0.6;
  const double halfAlong = (across ? width : height) / 2.0 - 0.6;
  // In the hull's own frame: u across the tracks, v along them.
  auto at = [&](double u, double v) { return across ? Point{cx + v, cy + u} : Point{cx + u, cy + v}; };
  auto box = [&](double u0, double v0, double u1, double v1, double cut) {
    const Point a = at(u0, v0), b = at(u1, v1);
    return cutBox(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), cut);
  };
  ReliefModel m;
  for (double side : {-1.0, 1.0}) {
    const int track = m.add(part(box(side * halfAcross, -halfAlong, side * (halfAcross - 5), halfAlong, 1.5), kSmoke, 0,
                                 2.2, 0.8, EdgeProfile::chamfer, 0.1));
    // The links: dark bars across the track, moving on with the phase.
    for (double v = -halfAlong + 1 + phase * 2; v < halfAlong - 1; v += 4)
      m.paint({box(side * halfAcross, v, side * (halfAcross - 5), v + 1.2, 0), -1, -0.35, {track}});
  }
  const int hull = m.add(part(box(-(halfAcross - 4), -halfAlong + 2, halfAcross - 4, halfAlong - 2, 3),
                              hit ? kRed : kOlive, 0.5, 3.0, 2.0, EdgeProfile::chamfer, 0.25));
  // A rust stripe across the rear deck.
  if (!hit) m.paint({box(-(halfAcross - 4), halfAlong - 6, halfAcross - 4, halfAlong - 4.5, 0), kRust, 0.0, {hull}});
  m.add(part(Shape::ellipse(0.5, 0.5, 6.5, 6.5), kSteel, 3.5, 0.6, 0.6, EdgeProfile::round, 0.3));
  return rendered(m, width, height, -left, -top, materials);
}

// The turret's head: a steel dome with its barrel pointing straight down.
IndexedImage turretHead(const std::vector<Material>& materials) {
  ReliefModel m;
  m.add(part(Shape::capsule({1, 3}, {1, 13.8}, 1.5), kSteel, 1.5, 1.5, 1.2, EdgeProfile::round, 0.6));
  m.add(part(Shape::ellipse(1, 1, 6.2, 6.2), kSteel, 1.0, 4.0, 4.0, EdgeProfile::round, 0.7));
  m.add(part(Shape::ellipse(-0.5, 3.5, 1.4, 1.4), kInk, 4.2, 0.4, 0.4, EdgeProfile::round, 0));  // the sight
  return rendered(m, 16, 22, 7, 7, materials);
}

std::string box(int l, int t, int r, int b) {
  std::ostringstream out;
  out << l << ' ' << t << ' ' << r << ' ' << b;
  return out.str();
}

// A frame whose box is given, its three hit rectangles the box.
std::string boxed(int l, int t, int r, int b, bool shadowless = false) {
  return "box " + box(l, t, r, b) + " hit box offset " + std::to_string(l) + " " + std::to_string(t) +
         (shadowless ? " shadowless" : "");
}

std::string steps(const std::string& name, const std::vector<std::pair<std::string, int>>& shown,
                  const std::vector<int>& next, int dx = 0, int dy = 1) {
  std::ostringstream out;
  out << "animation " << name << "\n";
  for (size_t i = 0; i < shown.size(); ++i)
    out << "step " << dx << ' ' << dy << ' ' << shown[i].first << ' ' << shown[i].second << ' ' << next[i] << "\n";
  return out.str();
}

std::vector<int> inTurn(size_t count, int last) {
  std::vector<int> next;
  for (size_t i = 0; i + 1 < count; ++i) next.push_back(static_cast<int>(i + 1));
  next.push_back(last);
  return next;
}

int writeLogo(const Painter& painter) {
  std::vector<ArtFrame> frames;
  for (int size : {15, 13, 11, 9, 7, 5})
    frames.push_back({"dot" + std::to_string(size), dot(size, painter.materials), centredBox(size, size, "box", true)});
  IndexedImage point;
  point.width = point.height = 1;
  point.pixels = {static_cast<uint8_t>(224)};
  frames.push_back({"spinner", point, "box 0 0 1 1 hit box offset 0 0 shadowless"});
  return painter.writeSet("logo", "title", frames, "");
}

// Stage 2's gunship model in the shared block: stage 2 paints its ground materials in its own
// ground ramps, which the title's palette gives to stage 1, so they take the nearest shared ramps.
constexpr const char* kGunshipRamps[kEnemyMaterialCount] = {
    "steel", "smoke", "steel", "rust", "olive", "ink",  "olive", "rust",  "red",  "fire",
    "ice",   "smoke", "tan",   "rust", "teal",  "blue", "tan",   "green", "gold", "danger"};

bool gunshipFrames(const Painter& painter, std::vector<ArtFrame>& frames, std::string& why) {
  std::vector<Material> shared(kEnemyMaterialCount);
  for (int k = 0; k < kEnemyMaterialCount; ++k)
    if (!materialFromPlan(painter.plan, kGunshipRamps[k], shared[static_cast<size_t>(k)], why)) return false;
  // Its three hit rectangles follow the wings, the hull and the cockpit, as in stage 2.
  frames.push_back({"gunship", rendered(gunshipModel(false), 89, 43, 44.5, 21.5, shared),
                    "box -44 -21 45 22 hit " + box(-44, -19, 45, 1) + " " + box(-27, 0, 30, 21) + " " +
                        box(-19, -9, 19, 7) + " offset -44 -21"});
  frames.push_back({"gunshipHit", rendered(gunshipModel(true), 89, 43, 44.5, 21.5, shared),
                    "box -44 -21 45 22 hit " + box(-20, -9, 23, 7) + " " + box(-30, 0, 30, 22) + " " +
                        box(-44, -21, 45, 1) + " offset -44 -21"});
  return true;
}

int writeAttract(const Painter& painter) {
  const std::vector<Material>& m = painter.materials;
  std::vector<ArtFrame> frames;
  std::ostringstream anim;
  std::string why;
  if (!gunshipFrames(painter, frames, why)) return painter.fail(why);
  // Flying, hit (2 frames), and the wreck sinking 2 pixels a frame.
  anim << "animation gunshipFlight\nstep 0 0 gunship 201 0\nstep 0 0 gunshipHit 2 0\n"
          "step 0 2 gunship 2 3\nstep 0 2 gunshipHit 2 2\n";

  frames.push_back({"diver", diver(m), "box -37 -9 36 9 hit -37 -6 36 5 -37 -6 36 12 -37 -6 36 12 offset -37 -9"});
  anim << "animation acceleratingDiver\nstep 0 2 diver 1 0\n";

  // The tracking diver: wings spread for 31 frames, folded for 21, falling 2 pixels a frame; both
  // of its curves are this one straight table here.
  frames.push_back({"trackingSpread", trackingDiver(29, 29, 1, m), centredBox(29, 29, "box")});
  frames.push_back({"trackingFolded", trackingDiver(15, 28, 0, m), centredBox(15, 28, "box")});
  anim << "animation trackingDiver\nstep 0 2 trackingSpread 31 1\nstep 0 2 trackingFolded 21 0\n";

  // Target A: shut, opening through seven sizes, its lamps blinking while open, shutting again.
  const int aSizes[7][2] = {{19, 21}, {19, 22}, {20, 22}, {20, 23}, {21, 23}, {21, 24}, {22, 24}};
  frames.push_back({"targetA0", groundTarget(10, 15, 0, 0, kSteel, m), centredBox(10, 15, "box", true)});
  for (int k = 0; k < 7; ++k)
    frames.push_back({"targetA" + std::to_string(k + 1),
                      groundTarget(aSizes[k][0], aSizes[k][1], (k + 1) / 7.0, 0, kSteel, m),
                      centredBox(aSizes[k][0], aSizes[k][1], "box", true)});
  frames.push_back({"targetA8", groundTarget(22, 24, 1, 0.4, kSteel, m), centredBox(22, 24, "box", true)});
  frames.push_back({"targetA9", groundTarget(22, 24, 1, 0.8, kSteel, m), centredBox(22, 24, "box", true)});
  frames.push_back({"targetA10", groundTarget(22, 25, 1, 1.0, kSteel, m), centredBox(22, 25, "box", true)});
  frames.push_back({"targetA11", groundTarget(22, 25, 1, 0.6, kSteel, m), centredBox(22, 25, "box", true)});
  {
    std::vector<std::pair<std::string, int>> shown = {{"targetA0", 21}};
    for (int k = 1; k <= 7; ++k) shown.push_back({"targetA" + std::to_string(k), 2});
    for (const char* f : {"targetA8", "targetA9"}) shown.push_back({f, 3});
    shown.push_back({"targetA10", 1});
    shown.push_back({"targetA11", 3});
    for (const char* f : {"targetA8", "targetA9"}) shown.push_back({f, 3});
    shown.push_back({"targetA10", 1});
    shown.push_back({"targetA11", 3});
    for (int k = 6; k >= 1; --k) shown.push_back({"targetA" + std::to_string(k), 2});
    anim << steps("groundTargetA", shown, inTurn(shown.size(), 0));
  }

  // The opening target: shut, its shutter working loose over eight steps, then open for good.
  frames.push_back({"openingShut", groundTarget(14, 19, 0, 0, kRust, m), centredBox(14, 19, "box", true)});
  const int looseWidths[9] = {23, 21, 22, 21, 23, 21, 22, 21, 23};
  for (int k = 0; k < 9; ++k)
    frames.push_back({"openingLoose" + std::to_string(k + 1),
                      groundTarget(looseWidths[k], 22, 0.15 + 0.08 * k, k % 2 ? 0.3 : 0, kRust, m),
                      centredBox(looseWidths[k], 22, "box", true)});
  frames.push_back({"openingOpen", groundTarget(22, 22, 1, 0.9, kRust, m), centredBox(22, 22, "box", true)});
  {
    std::vector<std::pair<std::string, int>> shown = {{"openingShut", 51}};
    for (int k = 1; k <= 9; ++k) shown.push_back({"openingLoose" + std::to_string(k), 4});
    anim << steps("openingTargetShut", shown, inTurn(shown.size(), 9));
    anim << "animation openingTargetOpen\nstep 0 1 openingOpen 101 0\n";
  }

  // Target B and the small target: shut, opening over six steps, open.
  struct Opener {
    const char* name;
    int size[2];
    Ramp collar;
    int shutFrames, openFrames;
  };
  for (const Opener& o :
       {Opener{"targetB", {26, 27}, kOlive, 31, 101}, Opener{"smallTarget", {16, 16}, kSteel, 31, 41}}) {
    std::vector<std::pair<std::string, int>> shown;
    for (int k = 0; k <= 7; ++k) {
      const std::string name = o.name + std::to_string(k);
      frames.push_back({name, groundTarget(o.size[0], o.size[1], k / 7.0, k == 7 ? 0.9 : 0, o.collar, m),
                        centredBox(o.size[0], o.size[1], "box", true)});
      shown.push_back({name, k == 0 ? o.shutFrames : k == 7 ? o.openFrames : 2});
    }
    anim << steps(std::string(o.name) == "targetB" ? "groundTargetB" : "smallGroundTarget", shown,
                  inTurn(shown.size(), 7));
  }

  // The hatches: closed for 21 frames, five frames of opening, open, closing again (112 frames).
  for (int side = 0; side < 2; ++side) {
    const std::string letter = side == 0 ? "A" : "B";
    std::vector<std::pair<std::string, int>> shown;
    for (int k = 0; k <= 5; ++k) {
      const std::string name = "hatch" + letter + std::to_string(k);
      frames.push_back(
          {name, hatch(k / 5.0, side == 1, m), side == 0 ? boxed(-24, -16, 0, 16, true) : boxed(1, -16, 25, 16, true)});
    }
    shown.push_back({"hatch" + letter + "0", 21});
    for (int k = 1; k <= 5; ++k) shown.push_back({"hatch" + letter + std::to_string(k), 3});
    shown.push_back({"hatch" + letter + "5", 61});
    for (int k = 5; k >= 1; --k) shown.push_back({"hatch" + letter + std::to_string(k), 3});
    anim << steps("turretHatch" + letter, shown, inTurn(shown.size(), 0));
  }
  for (int look = 0; look < 2; ++look)
    frames.push_back({"cover" + std::to_string(look), cover(look, m), centredBox(48, 48, "box", true)});

  // The turret's four looks: two on end that crawl down with the ground, two lying across that
  // edge sideways out of their hatches; their hit frames, and the head that never turns here.
  struct TurretLook {
    int width, height;
    int box[4];
  };
  const TurretLook looks[4] = {{24, 32, {-11, -19, 13, 13}},
                               {24, 32, {-11, -11, 13, 21}},
                               {32, 24, {-20, -11, 12, 13}},
                               {32, 24, {-11, -11, 21, 13}}};
  for (int look = 0; look < 4; ++look) {
    const TurretLook& t = looks[look];
    const std::string name = "turret" + std::to_string(look);
    const std::string where = boxed(t.box[0], t.box[1], t.box[2], t.box[3], true);
    const bool across = look >= 2;
    frames.push_back({name + "A", turretBase(t.width, t.height, t.box[0], t.box[1], across, 0, false, m), where});
    frames.push_back({name + "B", turretBase(t.width, t.height, t.box[0], t.box[1], across, 1, false, m), where});
    frames.push_back({name + "Hit", turretBase(t.width, t.height, t.box[0], t.box[1], across, 0, true, m), where});
  }
  anim << "animation turretLook0\nstep 0 1 turret0A 1 1\nstep 0 0 turret0B 1 0\n"
          "step 0 1 turret0Hit 1 3\nstep 0 0 turret0Hit 1 0\n";
  anim << "animation turretLook1\nstep 0 1 turret1A 1 1\nstep 0 2 turret1B 1 0\n"
          "step 0 1 turret1Hit 1 3\nstep 0 2 turret1Hit 1 0\n";
  for (int look = 2; look < 4; ++look) {
    const std::string name = "turret" + std::to_string(look);
    const int side = look == 2 ? -1 : 1;
    anim << "animation turretLook" << look << "\nstep 0 1 " << name << "A 11 1\nstep 0 1 " << name << "A 1 2\n"
         << "step " << side << " 1 " << name << "B 1 1\nstep 0 1 " << name << "Hit 1 4\nstep " << side << " 1 " << name
         << "Hit 1 1\n";
  }
  frames.push_back({"turretHead", turretHead(m), boxed(-7, -7, 9, 15, true)});
  frames.push_back({"craterTurret", crater(28, 29, m), centredBox(28, 29, "box", true)});

  frames.push_back({"craterA", crater(29, 29, m), boxed(-15, -9, 14, 20, true)});
  frames.push_back({"craterOpening", crater(30, 29, m), centredBox(30, 29, "box", true)});
  frames.push_back({"craterB", crater(26, 27, m), centredBox(26, 27, "box", true)});
  frames.push_back({"craterSmall", crater(16, 16, m), centredBox(16, 16, "box", true)});
  return painter.writeSet("attract", "attract", frames, anim.str());
}

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_attract_frames", argc, argv, kRamps, painter)) return status;
  std::string why;
  // Saved in the title's own palette, to be looked at in the colours they will be shown in.
  if (!buildPalette(painter.plan, "title.pal", painter.colours, why)) return painter.fail(why);
  if (const int status = writeLogo(painter)) return status;
  return writeAttract(painter);
}
