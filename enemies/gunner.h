// The gunner: an armoured pod that drops down the view and, while high enough, now and then
// stops to fire a heavy shell straight down. A hit knocks it back out of its attack.
#pragma once
#include <cstdint>

#include "enemies/enemy_art.h"
#include "engine/spawn.h"
#include "engine/target.h"

struct Gunner : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t hitFlag = 0;

  PELK_SPAWNED_BY_FACTORY(Gunner, int32_t atX, int32_t atY)
};
