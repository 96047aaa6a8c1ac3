#include "tools/art/stage6/air_crafts.h"

#include <algorithm>
#include <cmath>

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

}  // namespace stage6_air
