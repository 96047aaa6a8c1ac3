// make_weapons: the frames of the ship's bomb and of its guided weapons.
//
// The bomb is a steel shell with a burning tail that bursts into the game's biggest fireball,
// painted like the explosions; its frames keep to the shared colours, whose flash palettes only
// brighten or darken every colour a little, so the blast reads through both flashes. The homing
// missile is a small steel dart with a red nose and an exhaust glow, one image for each of its
// directions; the homing laser a teal bolt with a white core, the same forward and back.
//
//   make_weapons <palette plan> <output folder>
//
// Writes <folder>/weapons.catalogue and its images in <folder>/weapons/.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/art/kit/blast.h"
#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/kit/shade_image.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Materials after the blast's own fire and smoke.
constexpr int kSteel = kSmoke + 1, kCore = kSmoke + 2, kRed = kSmoke + 3, kTeal = kSmoke + 4,
              kMaterialCount = kSmoke + 5;
constexpr const char* kRamps[kMaterialCount] = {"fire", "smoke", "steel", "steel", "red", "teal"};

// A point of a frame in the terms of a shape pointing in direction d (0 up, clockwise in steps
// of 15 degrees): `along` toward the point, `across` to its right, from the frame's middle.
struct Local {
  double along, across;
};
Local localPoint(int width, int height, int x, int y, int direction) {
  const double angle = direction * kPi / 12.0;
  const double fx = std::sin(angle), fy = -std::cos(angle);
  const double px = x + 0.5 - width / 2.0, py = y + 0.5 - height / 2.0;
  return {px * fx + py * fy, px * -fy + py * fx};
}

// A shape `length` long and `thickness` wide with round ends, turned to a direction, fits a
// frame this size.
int spanAcross(int length, int thickness, double sine) {
  return static_cast<int>(std::lround((length - thickness) * std::fabs(sine) + thickness));
}
int frameWidth(int length, int thickness, int direction) {
  return spanAcross(length, thickness, std::sin(direction * kPi / 12.0));
}
int frameHeight(int length, int thickness, int direction) {
  return spanAcross(length, thickness, std::cos(direction * kPi / 12.0));
}

// How far a local point lies inside the round-ended shape: 0 on its middle line, 1 on its edge.
double capsuleDistance(Local p, double halfLength, double radius) {
  const double along = std::clamp(p.along, -(halfLength - radius), halfLength - radius);
  const double da = p.along - along;
  return std::sqrt(da * da + p.across * p.across) / radius;
}

// The homing missile: nose forward, a red band behind the tip, small fins and a flame behind.
ShadeImage paintMissile(int width, int height, int direction) {
  ShadeImage out(width, height);
  // One pixel all round is left for the rim.
  const double halfLength = std::max(width, height) / 2.0 - 1.0, radius = std::min(width, height) / 2.0 - 1.0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Local p = localPoint(width, height, x, y, direction);
      if (capsuleDistance(p, halfLength, radius) > 1.0) continue;
      const double across = std::fabs(p.across);
      const double tail = -halfLength + 3.0;
      ShadePixel& px = out.at(x, y);
      if (p.along < tail) {
        // The exhaust: hottest on the line behind the nozzle.
        const double heat = 1.0 - across / radius * 0.8 - (tail - p.along) * 0.12;
        if (heat < 0.25) continue;
        px.material = heat > 0.85 ? kCore : int{kFire};
        px.tone = std::clamp(heat, 0.0, 1.0);
        continue;
      }
      const double body = p.along > halfLength - 3.5 ? radius * 0.45 : radius * 0.55;
      const bool fin = p.along < tail + 1.5 && across <= radius * 0.9;
      if (across > body && !fin) continue;
      // Lit from the upper left: the side turned that way is lighter.
      const double lit = 0.55 + 0.35 * (-p.across / radius) * std::cos(direction * kPi / 12.0) +
                         0.2 * (1.0 - across / std::max(body, 0.5));
      px.material = p.along > halfLength - 5.0 && p.along < halfLength - 3.0 ? kRed : kSteel;
      px.tone = std::clamp(lit, 0.05, 1.0);
    }
  return out;
}

// The homing laser: a bolt of teal light with a white core, the same both ways.
ShadeImage paintLaserBolt(int width, int height, int direction) {
  ShadeImage out(width, height);
  // A slim bolt down the middle of the frame; the frame's breadth leaves room for it to turn.
  const double halfLength = std::max(width, height) / 2.0 - 0.5, radius = 3.2;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Local p = localPoint(width, height, x, y, direction);
      // Narrow at the ends, full at the middle: a lozenge of light.
      const double d = capsuleDistance(p, halfLength, radius) + 0.45 * std::fabs(p.along) / halfLength;
      if (d > 1.0) continue;
      ShadePixel& px = out.at(x, y);
      if (d < 0.4) {
        px.material = kCore;
        px.tone = 1.0 - d * 0.5;
      } else {
        px.material = kTeal;
        px.tone = std::clamp(1.3 - d, 0.0, 1.0);
      }
    }
  return out;
}

// The bomb's shell: a steel body with a burning tail; `heat` grows as it is about to burst.
ShadeImage paintShell(int width, int height, double heat) {
  ShadeImage out(width, height);
  const double cx = width / 2.0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double u = (x + 0.5 - cx) / cx;  // −1 … 1 across
      const double v = (y + 0.5) / height;   // 0 at the nose, 1 at the tail
      const double bodyEnd = height >= 10 ? 0.7 : 0.5;
      ShadePixel& p = out.at(x, y);
      if (v < bodyEnd) {
        const double r = 0.75 * std::sqrt(std::min(1.0, v / 0.2 + 0.15));
        if (std::fabs(u) > r) continue;
        const double glow = heat * (0.4 + 0.6 * (1.0 - std::fabs(u) / r));
        if (glow > 0.9) {
          p.material = kFire;
          p.tone = std::clamp(glow - 0.2, 0.0, 1.0);
        } else {
          p.material = kSteel;
          p.tone = std::clamp(0.7 - 0.45 * u + 0.3 * glow, 0.05, 1.0);
        }
      } else {
        const double t = (v - bodyEnd) / (1.0 - bodyEnd);
        const double heatHere = 1.1 - std::fabs(u) * 1.4 - t * 0.6;
        if (heatHere < 0.2) continue;
        p.material = heatHere > 0.95 ? kCore : int{kFire};
        p.tone = std::clamp(heatHere, 0.0, 1.0);
      }
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_weapons", argc, argv, kRamps, painter)) return status;
  keepLightEnd(painter.materials[kCore], 4);
  const QuantiseOptions bare{.dither = 0.35};
  const QuantiseOptions fiery{.dither = 0.55};
  const QuantiseOptions rimmed{.dither = 0.35, .outline = 1};

  std::vector<ArtFrame> frames;
  // Every frame is centred, hit over its whole box, and casts no shadow.
  auto add = [&frames](const std::string& name, IndexedImage image) {
    const std::string box = centredBox(image.width, image.height, "box", true);
    frames.push_back({name, std::move(image), box});
  };
  std::ostringstream animations;

  // The bomb: the shell rises 4 a frame, then 2, blinks as it is about to burst, and the blast
  // swells, rolls twice and fades. Step 11 is the end the bomb leaves at.
  add("bombShell0", quantise(paintShell(10, 20, 0.3), painter.materials, bare));
  add("bombShell1", quantise(paintShell(10, 10, 0.6), painter.materials, bare));
  add("bombShell2", quantise(paintShell(10, 5, 1.0), painter.materials, bare));
  const Blast blasts[4] = {{151, 116, 1.35, 0.0, 0.6, 0.93, 0.0, 707u},
                           {169, 143, 1.2, 0.05, 0.25, 0.94, 0.45, 707u},
                           {169, 143, 1.05, 0.15, 0.0, 0.94, 0.9, 707u},
                           {110, 113, 0.55, 0.6, 0.0, 0.9, 1.5, 707u}};
  for (int k = 0; k < 4; ++k)
    add("bombBlast" + std::to_string(k), quantise(paintBlast(blasts[k]), painter.materials, fiery));
  animations << "\n# The bomb: dy per frame, frames shown, next step.\nanimation bomb\n"
                "step 0 -4 bombShell0 11 1\nstep 0 -2 bombShell1 6 2\nstep 0 0 bombShell2 3 3\n"
                "step 0 0 bombBlast0 4 4\nstep 0 0 bombBlast1 4 5\nstep 0 0 bombBlast2 7 6\n"
                "step 0 0 bombBlast1 4 7\nstep 0 0 bombBlast2 7 8\nstep 0 0 bombBlast1 4 9\n"
                "step 0 0 bombBlast0 4 10\nstep 0 0 bombBlast3 2 11\nstep 0 0 bombBlast3 1 11\n";

  // The homing missile, directions 0-22; 23 shows 22's image.
  for (int d = 0; d < 23; ++d) {
    const int w = frameWidth(15, 7, d), h = frameHeight(15, 7, d);
    add("missile" + std::to_string(d), quantise(paintMissile(w, h, d), painter.materials, rimmed));
  }
  // The arc missile drops from the ship, slower each step, pointing up all the while.
  animations << "\n# The arc missile's drop: 16, 12, 8, 4 and 0 pixels down a frame, three frames each.\n"
                "animation arcLaunch\n"
                "step 0 16 missile0 3 1\nstep 0 12 missile0 3 2\nstep 0 8 missile0 3 3\n"
                "step 0 4 missile0 3 4\nstep 0 0 missile0 3 4\n";

  // The homing laser, 13 × 25 upright to 25 × 13 across; d and d + 12 share an image.
  for (int d = 0; d < 12; ++d) {
    const int w = frameWidth(25, 13, d), h = frameHeight(25, 13, d);
    add("homingLaser" + std::to_string(d), quantise(paintLaserBolt(w, h, d), painter.materials, bare));
  }

  return painter.writeSet("weapons", "shared", frames, animations.str());
}
