// The burst shooter: a craft that turns in the view, flipping over, and drops a burst of three
// shots. Variant 0 comes down from the top and turns back; variant 1 rises from the bottom and
// turns back down, harmless to touch while it rises.
#pragma once
#include <cstdint>

#include "enemies/enemy_art.h"
#include "engine/spawn.h"
#include "engine/target.h"

struct BurstShooter : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t frameCount = 0;
  int32_t variant = 0;  // 0 diving, 1 rising

  PELK_SPAWNED_BY_FACTORY(BurstShooter, int32_t atX, int32_t atY, int32_t kind)
};
