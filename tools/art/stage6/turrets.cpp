#include "tools/art/stage6/turrets.h"

#include <cmath>

namespace {

// Four hazard stripes along the hatch's lower rim, the warning paint of every fortress gun pit.
void hazardStripes(std::vector<Part>& parts, double y, double halfWidth) {
  for (double x = -halfWidth + 3.0; x < halfWidth - 2.0; x += 6.0)
    parts.push_back(
        {poly({{x, y - 1.5}, {x + 3.0, y - 1.5}, {x + 1.5, y + 1.5}, {x - 1.5, y + 1.5}}), kTurretGold, 1.0, 0.1});
}

}  // namespace

std::vector<Part> trackingHatch(double open) {
  std::vector<Part> parts = {
      // The concrete collar, an octagon set into the deck.
      {poly({{-12, -15}, {12, -15}, {17, -9}, {17, 9}, {12, 15}, {-12, 15}, {-17, 9}, {-17, -9}}), kTurretSmoke, 3.0,
       -0.05},
      // The pit, dark inside the collar.
      {Shape::ellipse(0, 0, 12.5, 11.0), kTurretSmoke, 1.0, -0.45},
  };
  hazardStripes(parts, 12.5, 12.0);
  // The dome rises in the pit once the leaves are half apart.
  if (open > 0.45) {
    const double rise = (open - 0.45) / 0.55;
    parts.push_back(
        {Shape::ellipse(0, 0, 6.0 + 4.0 * rise, 5.5 + 4.0 * rise), kTurretOlive, 2.0 + 4.0 * rise, -0.3 + 0.3 * rise});
    parts.push_back({Shape::capsule({0, 2}, {0, 2.0 + 8.0 * rise}, 2.0), kTurretSteel, 2.0, -0.3 + 0.3 * rise});
  }
  // The two armoured leaves slide apart to the sides.
  const double gap = 11.0 * open;
  if (gap < 11.0) {
    for (int side : {-1, 1}) {
      const double inner = side * gap, outer = side * 13.0;
      const double l = std::fmin(inner, outer), r = std::fmax(inner, outer);
      if (r - l < 0.5) continue;
      parts.push_back({poly({{l, -11}, {r, -11}, {r, 11}, {l, 11}}), kTurretOlive, 3.5, -0.05});
      // A rivet line on each leaf.
      parts.push_back({Shape::capsule({(l + r) / 2, -8}, {(l + r) / 2, 8}, 0.7), kTurretSteel, 0.5, 0.05});
    }
  }
  // The warning lamp on the collar: red while shut, gold as it opens.
  parts.push_back({Shape::ellipse(13.5, -11.5, 1.6, 1.6), open > 0.0 ? kTurretGold : kTurretRed, 1.0, 0.4});
  return parts;
}

std::vector<Part> trackingDome(double angle, double flash) {
  const double sx = std::sin(angle), sy = -std::cos(angle);
  // The flash lights the dome up to the warning paint's gold, so a hit reads at a glance.
  const int hull = flash > 0.0 ? kTurretGold : kTurretOlive;
  std::vector<Part> parts = {
      // The race the dome turns in, sunk in the open hatch.
      {Shape::ellipse(0, 0, 13.0, 13.0), kTurretSmoke, 2.0, flash - 0.2},
      // The breech behind the dome and the barrel before it.
      {Shape::capsule({-sx * 6.0, -sy * 6.0}, {-sx * 12.0, -sy * 12.0}, 3.2), kTurretSteel, 2.5, flash - 0.1},
      {Shape::ellipse(0, 0, 10.0, 10.0), hull, 7.0, flash - 0.05},
      {Shape::ellipse(-2.0, -2.0, 4.5, 4.5), kTurretSmoke, 2.5, flash},
      {Shape::capsule({sx * 5.0, sy * 5.0}, {sx * 14.5, sy * 14.5}, 2.4), kTurretSteel, 2.5, flash - 0.05},
      // The muzzle's bore.
      {Shape::ellipse(sx * 14.5, sy * 14.5, 1.3, 1.3), kTurretSmoke, 1.0, flash - 0.5},
      // The gunner's sight, red, beside the barrel.
      {Shape::ellipse(sx * 4.0 + sy * 4.0, sy * 4.0 - sx * 4.0, 1.6, 1.6), kTurretRed, 1.0, 0.35 + flash},
  };
  return parts;
}

std::vector<Part> sixPointBox(double open, bool firing, double damage) {
  const double scorch = -0.35 * damage;
  std::vector<Part> parts = {
      // The pillbox: a bevelled concrete block.
      {poly({{-9, -12}, {9, -12}, {11.5, -9}, {11.5, 10}, {9, 12}, {-9, 12}, {-11.5, 10}, {-11.5, -9}}), kTurretSmoke,
       4.0, scorch},
      // The gun deck, sunk into the block.
      {poly({{-8.5, -6.5}, {8.5, -6.5}, {8.5, 6.5}, {-8.5, 6.5}}), kTurretSmoke, 1.0, -0.4 + scorch},
  };
  // The six muzzles at (±5 or 0, ±3): steel rings round dark throats, glowing while they fire.
  for (double y : {-3.0, 3.0})
    for (double x : {-5.0, 0.0, 5.0}) {
      parts.push_back({Shape::ellipse(x, y, 2.2, 2.2), kTurretSteel, 1.5, scorch});
      parts.push_back({Shape::ellipse(x, y, 1.0, 1.0), firing ? kTurretFire : kTurretSmoke, 0.5, firing ? 0.35 : -0.5});
    }
  // The lid slides back up the screen off the deck, and over the block's rear lip.
  const double back = 13.5 * open;
  const double top = -7.5 - back, bottom = 7.5 - back;
  if (bottom > -7.0)
    parts.push_back({poly({{-9.5, std::fmax(top, -11.5)}, {9.5, std::fmax(top, -11.5)}, {9.5, bottom}, {-9.5, bottom}}),
                     kTurretOlive, 3.0, -0.05 + scorch});
  // Hazard paint along the front lip, and the lamp.
  for (double x = -7.0; x < 8.0; x += 5.0)
    parts.push_back({poly({{x, 9}, {x + 2.5, 9}, {x + 1.0, 11}, {x - 1.5, 11}}), kTurretGold, 0.8, scorch});
  // A knocked-out box smokes and burns: broken plating and embers across it.
  if (damage > 0.0) {
    parts.push_back({Shape::ellipse(-3.0, -1.0, 6.0 * damage, 4.5 * damage), kTurretSmoke, 1.0, -0.3});
    parts.push_back({Shape::ellipse(3.5, 2.5, 3.0 * damage, 2.5 * damage), kTurretFire, 0.6, 0.2});
    parts.push_back({Shape::ellipse(-4.5, -2.0, 1.8 * damage, 1.5 * damage), kTurretFire, 0.5, 0.35});
  }
  return parts;
}
