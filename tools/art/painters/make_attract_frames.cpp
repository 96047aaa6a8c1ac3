// make_attract_frames: the frame sets `logo` and `attract`.
//
// `logo`: the rotating logo's six dots (15, 13, 11, 9, 7 and 5 pixels square, centred), steel
// beads lit from the upper left with a sky-blue glint and an ink rim, in the title's own colours
// (224-255) so they show in colour over the greyed stage; and the spinner's 1×1 frame.
//
// `attract`: the attract stage's own enemies in the shared sprite block (the title greys it, so
// they are shaped by brightness): the accelerating diver, the four small ground targets opening
// their shutters, the hatches and their covers, and the craters they leave, which are painted in
// stage 1's ground ramps so a shadow passing over one darkens it as it darkens the ground.
// Sizes, boxes and timings are the game's rules.
//
//   make_attract_frames <palette plan> <output folder>
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/kit/painter.h"

namespace {

// The ramps, in the order startPainter loads them.
enum Ramp { kInk, kSteel, kOlive, kRust, kRed, kGold, kSmoke, kDust, kRock, kTInk, kTSteel, kTSky };
constexpr const char* kRamps[] = {"ink",  "steel", "olive",  "rust", "red",    "gold",
                                  "smoke", "dust", "redrock", "tink", "tsteel", "tsky"};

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

// The logo's bead: a steel ball with a glint, its rim in ink.
IndexedImage dot(int size, const std::vector<Material>& materials) {
  const double r = size / 2.0;
  return paint(
      size, size,
      [&](double x, double y) -> ShadePixel {
        const double light = domeLight(x, y, r - 0.2, r - 0.2);
        if (light < 0) return {};
        if (std::hypot(x + r * 0.35, y + r * 0.35) < std::max(0.8, r * 0.28)) return {kTSky, 1.0, 1};
        if (std::hypot(x, y) > r - 1.1) return {kTInk, 0.6, 0};
        return {kTSteel, light, 1};
      },
      materials, -1, 0.2);
}

// The diver: a swept wing with a long fuselage, seen from above, nose down.
IndexedImage diver(const std::vector<Material>& materials) {
  return paint(
      73, 18,
      [](double x, double y) -> ShadePixel {
        const double ax = std::abs(x);
        // The wing: its leading edge sweeps back from the body to the tips.
        const double lead = -2 + ax * 0.16, trail = 5 - ax * 0.05;
        const bool wing = ax < 36 && y > lead - 4 && y < trail;
        const bool body = ax < 4 && y > -9 && y < 9 - ax;
        if (!wing && !body) return {};
        if (body) {
          const double light = std::clamp(0.8 - 0.15 * x - 0.03 * y, 0.1, 1.0);
          if (y > 4 && ax < 2) return {kRed, 0.9, 1};  // the nose lamp
          return {kSteel, light, 1};
        }
        const double edge = std::min(y - (lead - 4), trail - y);
        double tone = 0.45 - 0.006 * x + (edge < 1.2 ? 0.3 : 0);
        if (ax > 30) tone += 0.2;
        return {ax > 12 && ax < 16 ? kRust : kOlive, tone, 0.5};
      },
      materials, 1);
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

// A hatch bay's door: two plates sliding apart by `open` (0 … 1) over the pit. `mirror` turns
// it for the other side.
IndexedImage hatch(double open, bool mirror, const std::vector<Material>& materials) {
  constexpr int kWidth = 24, kHeight = 32;
  IndexedImage image = paint(
      kWidth, kHeight,
      [&](double x, double y) -> ShadePixel {
        if (mirror) x = -x;
        const double ax = std::abs(x), ay = std::abs(y);
        if (ax > 11.5 || ay > 15.5) return {};
        if (ax > 10 || ay > 14) return {kSteel, y < 0 || x < 0 ? 0.75 : 0.3, 1};  // the frame
        const double gap = 14 * open;
        if (ay < gap) return {kInk, 0.2 + 0.5 * (1 - ay / 14), 0};
        const double stripe = std::fmod(x + y + 40, 6) < 3 ? 1 : 0;
        return {stripe > 0 ? kGold : kSmoke, 0.35 + 0.3 * (y < 0 ? 1 : 0) + 0.2 * (ay - gap) / 14, 0.5};
      },
      materials, 1);
  return image;
}

// The cover slid off a hatch: a heavy square plate with rivets, in two looks.
IndexedImage cover(int look, const std::vector<Material>& materials) {
  return paint(
      48, 48,
      [&](double x, double y) -> ShadePixel {
        const double ax = std::abs(x), ay = std::abs(y);
        if (ax > 23.5 || ay > 23.5) return {};
        const double bevel = 23.5 - std::max(ax, ay);
        if (bevel < 2) return {kSteel, (x + y < 0) ? 0.85 : 0.2, 1};
        if (std::abs(std::fmod(ax, 10) - 5) < 1 && std::abs(std::fmod(ay, 10) - 5) < 1) return {kSteel, 0.95, 1};
        if (look == 0) return {kOlive, 0.4 + 0.1 * std::sin(y * 0.8), 0.5};
        return {std::fmod(x - y + 96, 12) < 6 ? kGold : kInk, 0.45, 0.5};
      },
      materials, 1);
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
// `phase`, lying across when `across` (the looks that crawl sideways). The hit look burns red.
IndexedImage turretBase(int width, int height, bool across, int phase, bool hit, const std::vector<Material>& materials) {
  return paint(
      width, height,
      [&](double x, double y) -> ShadePixel {
        double u = x, v = y;  // u across the tracks, v along them
        double halfU = width / 2.0 - 0.5, halfV = height / 2.0 - 0.5;
        if (across) {
          std::swap(u, v);
          std::swap(halfU, halfV);
        }
        if (std::abs(u) > halfU || std::abs(v) > halfV) return {};
        const double track = halfU - std::abs(u);
        if (track < 5) {
          const bool link = std::fmod(v + halfV + phase * 2 + 40, 4) < 2;
          return {kSmoke, link ? 0.55 : 0.2, 0.2};
        }
        const double light = domeLight(x, y, width / 2.0, height / 2.0);
        if (hit) return {kRed, 0.4 + 0.6 * std::max(light, 0.0), 0.6};
        const double corner = std::min(track - 5, halfV - std::abs(v));
        return {kOlive, corner < 1.5 ? 0.8 : 0.25 + 0.5 * std::max(light, 0.2), 0.6};
      },
      materials, 1);
}

// The turret's head: a steel dome with its barrel pointing straight down.
IndexedImage turretHead(const std::vector<Material>& materials) {
  return paint(
      16, 22,
      [](double x, double y) -> ShadePixel {
        // The image's middle lies 1 right of and 4 below the head's centre.
        const double cx = x + 1, cy = y + 4;
        if (std::abs(cx) < 1.6 && cy > 2 && cy < 14.5) return {kSteel, cx < 0 ? 0.8 : 0.4, 1};
        const double light = domeLight(cx, cy, 6.5, 6.5);
        if (light < 0) return {};
        return {kSteel, 0.1 + 0.8 * light, 1};
      },
      materials, 1);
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

int writeAttract(const Painter& painter) {
  const std::vector<Material>& m = painter.materials;
  std::vector<ArtFrame> frames;
  std::ostringstream anim;

  frames.push_back({"diver", diver(m),
                    "box -37 -9 36 9 hit -37 -6 36 5 -37 -6 36 12 -37 -6 36 12 offset -37 -9"});
  anim << "animation acceleratingDiver\nstep 0 2 diver 1 0\n";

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
  for (const Opener& o : {Opener{"targetB", {26, 27}, kOlive, 31, 101}, Opener{"smallTarget", {16, 16}, kSteel, 31, 41}}) {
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
      frames.push_back({name, hatch(k / 5.0, side == 1, m),
                        side == 0 ? boxed(-24, -16, 0, 16, true) : boxed(1, -16, 25, 16, true)});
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
  const TurretLook looks[4] = {{24, 32, {-11, -19, 13, 13}}, {24, 32, {-11, -11, 13, 21}},
                               {32, 24, {-20, -11, 12, 13}}, {32, 24, {-11, -11, 21, 13}}};
  for (int look = 0; look < 4; ++look) {
    const TurretLook& t = looks[look];
    const std::string name = "turret" + std::to_string(look);
    const std::string where = boxed(t.box[0], t.box[1], t.box[2], t.box[3], true);
    const bool across = look >= 2;
    frames.push_back({name + "A", turretBase(t.width, t.height, across, 0, false, m), where});
    frames.push_back({name + "B", turretBase(t.width, t.height, across, 1, false, m), where});
    frames.push_back({name + "Hit", turretBase(t.width, t.height, across, 0, true, m), where});
  }
  anim << "animation turretLook0\nstep 0 1 turret0A 1 1\nstep 0 0 turret0B 1 0\n"
          "step 0 1 turret0Hit 1 3\nstep 0 0 turret0Hit 1 0\n";
  anim << "animation turretLook1\nstep 0 1 turret1A 1 1\nstep 0 2 turret1B 1 0\n"
          "step 0 1 turret1Hit 1 3\nstep 0 2 turret1Hit 1 0\n";
  for (int look = 2; look < 4; ++look) {
    const std::string name = "turret" + std::to_string(look);
    const int side = look == 2 ? -1 : 1;
    anim << "animation turretLook" << look << "\nstep 0 1 " << name << "A 11 1\nstep 0 1 " << name << "A 1 2\n"
         << "step " << side << " 1 " << name << "B 1 1\nstep 0 1 " << name << "Hit 1 4\nstep " << side << " 1 "
         << name << "Hit 1 1\n";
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
