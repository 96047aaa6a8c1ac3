// The aimed shooter: a light craft that swoops down into the view toward the far side, fires
// one shot at its player at the bottom of the swoop and climbs away.
#pragma once
#include <cstdint>

#include "enemies/enemy_art.h"
#include "engine/spawn.h"
#include "engine/target.h"

struct AimedShooter : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t facing = 0;  // 1 when it came in right of the view's centre and swoops left
  int32_t spare = 0;
  int32_t targetPlayer = 0;  // 0 player 1, 1 player 2

  PELK_SPAWNED_BY_FACTORY(AimedShooter, int32_t atX, int32_t atY)
  void fire();
};
