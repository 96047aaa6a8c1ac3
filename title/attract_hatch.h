// The hatch bays the attract stage's turrets rise from. A hatch opens and shuts every 112
// frames under the cover it slid aside, releasing a turret at each opening (hatch A on its left,
// hatch B mirrored on its right); hatch and cover ride the map down and leave below y 230. A
// hatch is not a target: shots pass over it.
#pragma once
#include <cstdint>

#include "engine/game_object.h"
#include "engine/spawn.h"

enum class HatchSide { a, b };

struct TurretHatch : GameObject {
  void update() override;

  HatchSide side = HatchSide::a;

  PELK_SPAWNED_BY_FACTORY(TurretHatch, int32_t atX, int32_t atY, HatchSide hatchSide)
};

struct HatchCover : GameObject {
  void update() override;

  PELK_SPAWNED_BY_FACTORY(HatchCover, int32_t atX, int32_t atY, HatchSide look)
};
