// make_shots: the player weapons' frame set. Every shot is a bolt of light painted from its
// distance to a short stroke: a white-hot core in a coloured glow, brightest at the head, with
// a dark rim so it still reads over bright ground. Each weapon keeps its own colour, and none
// of them is the rose of the enemies' hazards (the plan's danger ramp): the vulcan is gold, the
// straight shots ice, the fan violet, the aimed shot green. The laser is a column of blue light whose glow narrows
// from the widest frame to a single white line.
//
//   make_shots <palette plan> <output folder>
//
// Writes <folder>/shots.catalogue and its images in <folder>/shots/.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/noise.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/kit/shade_image.h"

namespace {

// Materials: each weapon's glow, and the white core they share.
enum ShotMaterial { kGold, kIce, kViolet, kGreen, kBlue, kCore, kFire, kMaterialCount };
constexpr const char* kRamps[kMaterialCount] = {"gold", "ice", "violet", "green", "blue", "steel", "fire"};

struct Point {
  double x, y;
};

// A bolt along the stroke from `tail` to `head` (pixel coordinates), `radius` wide, its glow in
// `glow` and its core (the inner `core` share of the radius) white. `heat` brightens it all.
ShadeImage paintBolt(int width, int height, Point tail, Point head, double radius, double core, double heat, int glow) {
  ShadeImage out(width, height);
  const double sx = head.x - tail.x, sy = head.y - tail.y;
  const double length2 = sx * sx + sy * sy;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      double t = length2 > 0 ? ((px - tail.x) * sx + (py - tail.y) * sy) / length2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      const double dx = px - (tail.x + t * sx), dy = py - (tail.y + t * sy);
      // The glow tapers toward the tail, so the bolt has a direction.
      const double r = radius * (0.55 + 0.45 * t);
      const double d = std::sqrt(dx * dx + dy * dy) / r;
      if (d > 1.0) continue;
      ShadePixel& p = out.at(x, y);
      const double tone = std::clamp((1.0 - d * d) * heat * (0.7 + 0.3 * t) + 0.15, 0.0, 1.0);
      if (d < core && t > 0.15) {
        p.material = kCore;
        p.tone = std::clamp(0.75 + 0.25 * tone, 0.0, 1.0);
      } else {
        p.material = glow;
        p.tone = tone;
      }
    }
  return out;
}

// A round orb, `phase` turning its sparkle.
ShadeImage paintOrb(int width, int height, int glow, int phase) {
  ShadeImage out(width, height);
  const double cx = width / 2.0, cy = height / 2.0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double u = (x + 0.5 - cx) / (width / 2.0), v = (y + 0.5 - cy) / (height / 2.0);
      const double d = std::sqrt(u * u + v * v);
      if (d > 1.0) continue;
      const double cross = std::max(0.0, 1.0 - std::min(std::fabs(u), std::fabs(v)) * 6.0) * (1.0 - d);
      ShadePixel& p = out.at(x, y);
      if (d < 0.35 || (cross > 0.35 && (phase & 1))) {
        p.material = kCore;
        p.tone = 1.0 - d * 0.5;
      } else {
        p.material = glow;
        p.tone = std::clamp(1.05 - d * 0.9 + 0.3 * cross, 0.0, 1.0);
      }
    }
  return out;
}

// A missile's hit: a white flash that throws out rays and cools through fire to nothing.
ShadeImage paintBurst(int width, int height, int frame) {
  ShadeImage out(width, height);
  const double cx = width / 2.0, cy = height / 2.0;
  const double age = frame / 7.0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double u = (x + 0.5 - cx) / (width / 2.0), v = (y + 0.5 - cy) / (height / 2.0);
      const double d = std::sqrt(u * u + v * v);
      const double angle = std::atan2(v, u);
      const double rays = 0.5 + 0.5 * std::cos(angle * 4.0 + frame * 0.4);
      const double reach = 0.45 + 0.55 * std::min(1.0, age * 2.5) * (0.6 + 0.4 * rays);
      if (d > reach) continue;
      const double heat = (1.0 - d / reach) * (1.25 - age) + 0.15 * (hashUnit(x, y, frame, 919u) - 0.5);
      if (heat < 0.12 || (age > 0.5 && hashUnit(x, y, frame, 31u) < age - 0.45)) continue;
      ShadePixel& p = out.at(x, y);
      p.material = heat > 0.8 ? kCore : kFire;
      p.tone = std::clamp(heat, 0.0, 1.0);
    }
  return out;
}

// One laser segment: `height` high, 2 × w + 1 wide. Segments stand end to end, so the light
// runs unbroken from top to bottom; only the glow across it narrows.
ShadeImage paintLaser(int w, int height) {
  const int width = 2 * w + 1;
  ShadeImage out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double d = w == 0 ? 0.0 : std::fabs(x - w) / (w + 0.5);
      const double ripple = 0.06 * std::sin((y + x * 0.5) * 0.9);
      ShadePixel& p = out.at(x, y);
      if (d < 0.3 || w == 0) {
        p.material = kCore;
        p.tone = 1.0;
      } else {
        p.material = kBlue;
        p.tone = std::clamp(1.0 - d * d * 0.85 + ripple, 0.0, 1.0);
      }
    }
  return out;
}

std::string centredBox(int width, int height) {
  std::ostringstream out;
  out << "box centred hit box offset " << -(width / 2) << " " << -(height / 2);
  return out.str();
}

IndexedImage mirrored(const IndexedImage& image) {
  IndexedImage out = image;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      out.pixels[static_cast<size_t>(y * image.width + x)] =
          image.pixels[static_cast<size_t>(y * image.width + image.width - 1 - x)];
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_shots", argc, argv, kRamps, painter)) return status;
  keepLightEnd(painter.materials[kCore], 4);
  const QuantiseOptions rimmed{.dither = 0.35, .outline = 1};
  const QuantiseOptions bare{.dither = 0.35};

  std::vector<ArtFrame> frames;
  std::ostringstream animations;
  auto add = [&](const std::string& name, const IndexedImage& image, const std::string& box = "") {
    frames.push_back({name, image, box.empty() ? centredBox(image.width, image.height) : box});
  };
  // Bolts are painted inside a frame one pixel smaller all round, which the rim then fills.
  auto bolt = [&](int w, int h, Point tail, Point head, double radius, double core, double heat, int glow) {
    ShadeImage inner = paintBolt(w - 2, h - 2, tail, head, radius, core, heat, glow);
    ShadeImage full(w, h);
    for (int y = 0; y < inner.height; ++y)
      for (int x = 0; x < inner.width; ++x) full.at(x + 1, y + 1) = inner.at(x, y);
    return quantise(full, painter.materials, rimmed);
  };

  // Vulcan: two heights a level, heavier and brighter as the level rises.
  const int vulcanH[5][2] = {{17, 19}, {19, 20}, {20, 22}, {22, 24}, {24, 26}};
  animations << "\n# Vulcan shots: level L alternates steps 2L and 2L + 1, two frames each, 12 pixels up a frame.\n"
                "animation vulcan\n";
  for (int level = 0; level < 5; ++level)
    for (int k = 0; k < 2; ++k) {
      const int h = vulcanH[level][k];
      const std::string name = "vulcan" + std::to_string(level) + (k ? "b" : "a");
      add(name, bolt(7, h, {2.5, h - 3.0}, {2.5, 2.5}, 1.9 + 0.15 * level, 0.3 + 0.08 * level,
                     0.8 + 0.1 * level + 0.1 * k, kGold));
      animations << "step 0 -12 " << name << " 2 " << (2 * level + (1 - k)) << "\n";
    }

  // Straight shots of the homing-laser ship.
  add("straight0", bolt(5, 6, {1.5, 3.5}, {1.5, 1.2}, 1.6, 0.45, 1.0, kIce));
  add("straight1", bolt(5, 8, {1.5, 5.5}, {1.5, 1.2}, 1.6, 0.45, 1.1, kIce));
  animations << "\n# Straight shots: two frames each, 12 pixels up a frame.\nanimation straight\n"
                "step 0 -12 straight0 2 1\nstep 0 -12 straight1 2 0\n";

  // The fan: upright, leaning right (directions 3 and 4) and leaning left (20 and 21).
  add("angledUp0", bolt(7, 16, {2.5, 12.5}, {2.5, 2.5}, 2.2, 0.4, 1.0, kViolet));
  add("angledUp1", bolt(7, 12, {2.5, 8.5}, {2.5, 2.5}, 2.2, 0.4, 1.1, kViolet));
  const IndexedImage right0 = bolt(12, 12, {2.5, 7.5}, {7.5, 2.5}, 2.2, 0.4, 1.0, kViolet);
  const IndexedImage right1 = bolt(9, 9, {2.0, 5.0}, {5.0, 2.0}, 2.0, 0.4, 1.1, kViolet);
  add("angledRight0", right0);
  add("angledRight1", right1);
  add("angledLeft0", mirrored(right0));
  add("angledLeft1", mirrored(right1));
  animations << "\n# The fan's shots move by their own speed; each pair alternates every two frames.\n"
                "animation angled\n"
                "step 0 0 angledUp0 2 1\nstep 0 0 angledUp1 2 0\n"
                "step 0 0 angledRight0 2 3\nstep 0 0 angledRight1 2 2\n"
                "step 0 0 angledLeft0 2 5\nstep 0 0 angledLeft1 2 4\n";

  // The aimed shot: a green orb that pulses between its two shapes.
  add("aimed0", quantise(paintOrb(11, 13, kGreen, 0), painter.materials, rimmed));
  add("aimed1", quantise(paintOrb(13, 11, kGreen, 1), painter.materials, rimmed));
  animations << "\nanimation aimed\nstep 0 0 aimed0 2 1\nstep 0 0 aimed1 2 0\n";

  // The missiles' hit burst: a small flash, then seven frames of rays cooling; step 8 holds.
  animations << "\n# Hit burst: nine steps of two frames; the last repeats until the burst removes itself.\n"
                "animation hitBurst\n";
  for (int k = 0; k < 8; ++k) {
    const int size = k == 0 ? 9 : 13;
    const std::string name = "burst" + std::to_string(k);
    add(name, quantise(paintBurst(size, size, k), painter.materials, bare));
    animations << "step 0 0 " << name << " 2 " << k + 1 << "\n";
  }
  animations << "step 0 0 burst7 2 8\n";

  // The laser: widths 0-9, 20 high; and the taller segments of the later builds, which overlap.
  for (int w = 0; w < 10; ++w) {
    for (int tall = 0; tall < 2; ++tall) {
      const int h = tall ? 22 + 2 * (w / 3 - (w == 9 ? 1 : 0)) : 20;
      std::ostringstream box;
      box << "box " << -w << " " << -(h / 2) << " " << w + 1 << " " << h / 2 << " hit box offset " << -w << " "
          << -(h / 2) << " shadowless";
      add((tall ? "laserTall" : "laser") + std::to_string(w), quantise(paintLaser(w, h), painter.materials, bare),
          box.str());
    }
  }
  // The beam's head is never seen.
  IndexedImage head;
  head.width = head.height = 1;
  head.pixels.assign(1, 0);
  add("beamHead", head, "box 0 0 1 1 hit box offset 0 0 shadowless");

  return painter.writeSet("shots", "shared", frames, animations.str());
}
