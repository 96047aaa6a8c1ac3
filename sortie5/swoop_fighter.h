// The swoop fighter: dives, hangs still at the bottom of its swoop while it turns over, and
// climbs away ever faster. It drops two shots on the way down.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

struct SwoopFighter : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t frameCount = 0;

  PELK_SPAWNED_BY_FACTORY(SwoopFighter, int32_t atX, int32_t atY)
};
