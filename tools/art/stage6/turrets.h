// Stage 6's ground turrets, seen from above and lit from the upper left like every craft: the
// tracking turret's armoured hatch, which slides open on a gun dome that swings its barrel, and
// the six-point pillbox, whose lid draws back from two rows of three muzzles. Both sit in the
// fortress plating and read as ground works: flat concrete collars, steel, hazard paint.
#pragma once
#include <vector>

#include "tools/art/kit/raised_parts.h"
#include "tools/art/stage2/hazard_frames.h"

// The materials the turrets are painted in: the painter names their ramps in this order.
enum TurretMaterial {
  kTurretSteel,
  kTurretSmoke,
  kTurretOlive,
  kTurretGold,
  kTurretRed,
  kTurretFire,
  kTurretMaterials
};
inline constexpr const char* kTurretRamps[kTurretMaterials] = {"steel", "smoke", "olive", "gold", "red", "fire"};

// The tracking turret's hatch, 35 × 31: `open` 0 shut … 1 slid apart with the dome risen.
std::vector<Part> trackingHatch(double open);

// The gun dome with its barrel pointing at `angle` radians clockwise from up; `flash` lights it
// for the hit frame. Drawn round the middle of its frame.
std::vector<Part> trackingDome(double angle, double flash);

// The six-point pillbox, 23 × 24: `open` 0 shut … 1 the lid drawn back off the six muzzles;
// `firing` lights the muzzles' throats. `damage` 0 … 1 scorches and breaks it: 1 the smoking
// wreck, less the mend toward whole.
std::vector<Part> sixPointBox(double open, bool firing, double damage);

// The turrets' shots, drawn in the danger ramp: the data tests check every frame of these.
inline constexpr SetAnimation kStage6TurretHazards[] = {
    {"stage6turrets", "trackingShot0"}, {"stage6turrets", "trackingShot1"}, {"stage6turrets", "trackingShot2"},
    {"stage6turrets", "trackingShot3"}, {"stage6turrets", "trackingShot4"}, {"stage6turrets", "trackingShot5"},
    {"stage6turrets", "sixPointShot"},
};
