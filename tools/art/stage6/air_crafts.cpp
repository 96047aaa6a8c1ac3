#include "tools/art/stage6/air_crafts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace stage6_air {

std::vector<Part> aimedShooter(int w, int h, double pitch) {
  // The nose's reach shrinks as the dart pitches through its loop; at the top it lies flat and
  // shows its violet back and both wings spread.
  const double s = w / 2.0 - 1.0, l = h / 2.0 - 1.0;
  const double reach = std::max(0.35, std::fabs(pitch)) * l;
  const double n = pitch >= 0 ? 1.0 : -1.0;
  const double back = pitch >= 0 ? 0.0 : 0.12;  // climbing, its belly catches less light
  return {
      {poly({{-s, -n * reach * 0.55},
             {0, n * reach},
             {s, -n * reach * 0.55},
             {s * 0.55, -n * l},
             {0, -n * l * 0.55},
             {-s * 0.55, -n * l}}),
       kViolet, 2.5, -back},
      {Shape::ellipse(0, 0, 3.4, std::max(3.0, reach * 0.85)), kSteel, 3.0, -back},
      {Shape::ellipse(0, n * reach * 0.35, 1.8, std::max(1.4, reach * 0.22)), kIce, 1.5, 0.2 - back},
      {Shape::ellipse(-s * 0.55, -n * l * 0.85, 1.6, 1.4), kFire, 1.0, 0.35},
      {Shape::ellipse(s * 0.55, -n * l * 0.85, 1.6, 1.4), kFire, 1.0, 0.35},
  };
}

std::vector<Part> burstShooter(int h, bool up) {
  const double l = h / 2.0 - 1.0, s = 16.0;
  const double n = up ? -1.0 : 1.0;
  // Below full height it is rolling over: the teal booms turn to show the smoke-dark belly.
  const double roll = 1.0 - (h - 13.0) / 21.0;
  const int boom = roll > 0.6 ? kSmoke : kTeal;
  return {
      {poly({{-s, -n * l * 0.2}, {-s + 3, n * l}, {-s + 7, n * l * 0.6}, {-s + 7, -n * l}, {-s + 2, -n * l}}), boom,
       3.0, -0.1 * roll},
      {poly({{s, -n * l * 0.2}, {s - 3, n * l}, {s - 7, n * l * 0.6}, {s - 7, -n * l}, {s - 2, -n * l}}), boom, 3.0,
       -0.1 * roll},
      {poly({{-10, -n * l * 0.5}, {10, -n * l * 0.5}, {6, n * l * 0.45}, {-6, n * l * 0.45}}), kSteel, 3.0,
       -0.15 * roll},
      {Shape::ellipse(0, n * l * 0.25, 4.5, std::max(2.0, l * 0.55)), kRed, 3.5, -0.1 * roll},
      {Shape::ellipse(0, n * l * 0.5, 2.0, std::max(1.2, l * 0.2)), kIce, 1.2, 0.25},
      {Shape::ellipse(-s + 4.5, -n * l * 0.85, 1.8, std::max(1.0, l * 0.12)), kFire, 1.0, 0.4},
      {Shape::ellipse(s - 4.5, -n * l * 0.85, 1.8, std::max(1.0, l * 0.12)), kFire, 1.0, 0.4},
  };
}

std::vector<Part> slidingGunner(int w, int h, double flash) {
  const double s = w / 2.0 - 1.0, l = h / 2.0 - 1.0;
  return {
      // Side thrusters that push it across while it hovers.
      {Shape::capsule({-s + 3, -l + 5}, {-s + 3, l - 8}, 3.0), kSmoke, 2.5, flash},
      {Shape::capsule({s - 3, -l + 5}, {s - 3, l - 8}, 3.0), kSmoke, 2.5, flash},
      {Shape::ellipse(-s + 3, -l + 3, 2.0, 1.6), kFire, 1.0, 0.35 + flash},
      {Shape::ellipse(s - 3, -l + 3, 2.0, 1.6), kFire, 1.0, 0.35 + flash},
      // The armoured hull, its gold bands, the sensor dome.
      {poly({{-s + 5, -l}, {s - 5, -l}, {s - 4, l * 0.4}, {s - 8, l}, {-s + 8, l}, {-s + 4, l * 0.4}}), kRed, 4.0,
       flash - 0.05},
      {poly({{-s + 6, -l * 0.15}, {s - 6, -l * 0.15}, {s - 6, l * 0.05}, {-s + 6, l * 0.05}}), kGold, 2.0, flash},
      {Shape::ellipse(0, -l * 0.45, 5.0, 4.0), kSteel, 3.0, flash},
      {Shape::ellipse(0, l * 0.5, 4.0, 3.0), kIce, 2.0, 0.15 + flash},
  };
}

std::vector<Part> timedGun(int w, double open, bool fire) {
  const double s = w / 2.0 - 1.0;
  const double reach = 2.0 + open * 1.5;
  std::vector<Part> parts = {
      {poly({{-s * (0.45 + 0.55 * open), -3.3}, {s * (0.45 + 0.55 * open), -3.3}, {s * 0.4, reach}, {-s * 0.4, reach}}),
       kSteel, 2.0},
      {Shape::capsule({-5, -1}, {-5, reach}, 1.2), kSmoke, 1.0},
      {Shape::capsule({5, -1}, {5, reach}, 1.2), kSmoke, 1.0},
  };
  if (open > 0.5) parts.push_back({Shape::ellipse(0, 0, 3.0, 2.0), kRed, 1.0, 0.2});
  if (fire) parts.push_back({Shape::ellipse(0, reach - 0.5, 3.5, 1.5), kFire, 1.0, 0.5});
  return parts;
}

std::vector<Part> gunship(double flash) {
  std::vector<Part> parts = {
      // Broad swept wings and a long armoured hull, its nose down the screen.
      {poly({{-44, -14}, {-30, -26}, {30, -26}, {44, -14}, {42, 0}, {18, 10}, {-18, 10}, {-42, 0}}), kTeal, 5.0,
       flash - 0.1},
      {poly({{-16, -30}, {16, -30}, {18, 16}, {8, 30}, {-8, 30}, {-18, 16}}), kSteel, 7.0, flash - 0.15},
      {Shape::capsule({0, -24}, {0, 18}, 5.0), kRed, 4.0, flash},
      {Shape::ellipse(0, 22, 6.0, 5.0), kIce, 3.0, 0.15 + flash},
  };
  // Four engines along the wings' trailing edge and twin gun pods under the hull.
  for (double x : {-34.0, -22.0, 22.0, 34.0}) {
    parts.push_back({Shape::capsule({x, -24}, {x, -6}, 4.0), kSmoke, 3.0, flash});
    parts.push_back({Shape::ellipse(x, -27, 3.0, 2.0), kFire, 1.0, 0.35 + flash});
  }
  for (double x : {-13.0, 13.0}) {
    parts.push_back({Shape::capsule({x, 0}, {x, 12}, 2.5), kSmoke, 2.0, flash});
    parts.push_back({Shape::ellipse(x, 12, 1.6, 1.6), kGold, 1.0, 0.3 + flash});
  }
  return parts;
}

std::vector<Part> gunshipGlow() {
  // The engines' exhaust flaring up the screen behind the hull (the frame's middle lies 21
  // pixels above the hull's centre, so the nozzles are 6 pixels below it); the hull shows
  // through between the plumes.
  std::vector<Part> parts;
  for (double x : {-34.0, -22.0, 22.0, 34.0}) {
    parts.push_back({Shape::ellipse(x, -3, 4.5, 11.0), kFire, 4.0, -0.05});
    parts.push_back({Shape::ellipse(x, 2, 2.5, 5.0), kGold, 2.0, 0.35});
  }
  return parts;
}

namespace {
// (x, y) of a craft drawn nose down, turned so that its nose points along the unit vector (c, s).
Point turned(double x, double y, double c, double s) { return {x * s + y * c, -x * c + y * s}; }
}  // namespace

std::vector<Part> homingFlyer(double dx, double dy) {
  const double n = std::hypot(dx, dy);
  const double c = dx / n, s = dy / n;
  // Nose down the screen means (c, s) = (0, 1): then turned() leaves the picture as drawn.
  auto at = [&](double x, double y) { return turned(x, y, c, s); };
  auto shape = [&](std::initializer_list<Point> corners) {
    std::vector<Point> out;
    for (const Point& p : corners) out.push_back(at(p.x, p.y));
    return Shape::polygon(out);
  };
  const double l = 12.0, b = 9.5;
  return {
      // Hooked wings swept forward, a narrow hull, the canopy near the nose.
      {shape({{-b, -l * 0.55},
              {-b * 0.8, l * 0.35},
              {-2.5, -l * 0.1},
              {2.5, -l * 0.1},
              {b * 0.8, l * 0.35},
              {b, -l * 0.55},
              {0, -l * 0.3}}),
       kTeal, 2.5},
      {Shape::capsule(at(0, -l * 0.8), at(0, l * 0.8), 3.2), kSteel, 3.0},
      {Shape::capsule(at(0, l * 0.2), at(0, l * 0.45), 1.6), kIce, 1.5, 0.2},
      {Shape::ellipse(at(0, -l * 0.8).x, at(0, -l * 0.8).y, 2.0, 2.0), kFire, 1.0, 0.4},
      {Shape::ellipse(at(-b * 0.85, l * 0.3).x, at(-b * 0.85, l * 0.3).y, 1.3, 1.3), kRed, 1.0, 0.3},
      {Shape::ellipse(at(b * 0.85, l * 0.3).x, at(b * 0.85, l * 0.3).y, 1.3, 1.3), kRed, 1.0, 0.3},
  };
}

std::vector<Part> spreadShooter(int w, double flash) {
  const double s = w / 2.0 - 1.0, l = 13.5;
  // The wings fold out from the hull as it slows: the wider the frame, the further they reach.
  std::vector<Part> parts = {
      {poly({{-s, -2},
             {-s + 4, -l * 0.5},
             {-6, -l * 0.7},
             {6, -l * 0.7},
             {s - 4, -l * 0.5},
             {s, -2},
             {s - 3, 4},
             {6, 6},
             {-6, 6},
             {-s + 3, 4}}),
       kGold, 3.0, flash - 0.05},
      {poly({{-7, -l}, {7, -l}, {8, l * 0.5}, {0, l}, {-8, l * 0.5}}), kSteel, 4.0, flash},
      {Shape::ellipse(0, l * 0.35, 3.2, 4.0), kIce, 2.0, 0.15 + flash},
      {Shape::ellipse(-4, -l + 1.5, 2.0, 1.5), kFire, 1.0, 0.35 + flash},
      {Shape::ellipse(4, -l + 1.5, 2.0, 1.5), kFire, 1.0, 0.35 + flash},
  };
  // Gun muzzles under the wing roots, where the spread leaves.
  for (double x : {-4.0, 4.0}) parts.push_back({Shape::ellipse(x, 5, 1.6, 1.6), kRed, 1.0, 0.3 + flash});
  if (s > 16)
    for (double x : {-s + 5, s - 5}) parts.push_back({Shape::ellipse(x, -1.5, 2.0, 2.0), kViolet, 1.5, flash});
  return parts;
}

std::vector<Part> podCraft(double flash) {
  return {
      {poly({{-27, -6}, {-18, -14}, {18, -14}, {27, -6}, {22, 8}, {10, 14}, {-10, 14}, {-22, 8}}), kViolet, 5.0,
       flash - 0.1},
      {poly({{-12, -13}, {12, -13}, {13, 10}, {-13, 10}}), kSteel, 4.0, flash},
      {Shape::capsule({-9, -4}, {-9, 11}, 2.2), kSmoke, 2.0, flash},
      {Shape::capsule({10, -4}, {10, 11}, 2.2), kSmoke, 2.0, flash},
      {Shape::ellipse(0, 2, 5, 5), kIce, 2.5, 0.15 + flash},
      {Shape::ellipse(-20, -9, 2.2, 2.0), kFire, 1.0, 0.35 + flash},
      {Shape::ellipse(20, -9, 2.2, 2.0), kFire, 1.0, 0.35 + flash},
  };
}

std::vector<Part> podCraftPod(int side, double flash) {
  // A slung pod, its coupling toward the body and three gun tubes along its underside.
  const double k = side;
  std::vector<Part> parts = {
      {Shape::capsule({-10, 0}, {10, 0}, 6.5), kRed, 4.0, flash - 0.05},
      {Shape::capsule({-k * 15, -1}, {-k * 11, -1}, 2.5), kSteel, 2.0, flash},
      {Shape::ellipse(-k * 2, -2, 4.0, 3.0), kGold, 2.0, 0.1 + flash},
  };
  for (double x : {-8.0, 0.0, 8.0}) parts.push_back({Shape::capsule({x, 2}, {x, 7.5}, 1.4), kSmoke, 1.0, flash});
  return parts;
}

}  // namespace stage6_air
