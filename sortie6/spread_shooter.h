// The spread shooter: a broad craft that drops into the view slowing, opens its wings, fires a
// fan of six shots that shrink along the trail, and climbs away.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

struct SpreadShooter : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t flashFrames = 0;

  PELK_SPAWNED_BY_FACTORY(SpreadShooter, int32_t atX, int32_t atY)
};
