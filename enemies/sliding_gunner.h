// The sliding gunner: a heavy craft that drops into the view, hovers sliding toward the middle
// while the gun slung under it opens, fires twice and closes, and then falls away. The gun is
// part of the craft: it cannot be shot, does not ram, and goes with the craft.
#pragma once
#include <cstdint>

#include "enemies/enemy_art.h"
#include "engine/game_object.h"
#include "engine/spawn.h"
#include "engine/target.h"

// Listed by its craft when the craft slows; leaves the list by itself once it has closed.
struct TimedGun : GameObject {
  void update() override;
};

struct SlidingGunner : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t gunListed = 0;  // 1 once the gun has been listed; it is never listed again
  TimedGun gun;
  int32_t slideDirection = 0;  // toward the view's centre
  int32_t flashFrames = 0;

  PELK_SPAWNED_BY_FACTORY(SlidingGunner, int32_t atX, int32_t atY)
  // The gun out of the list, then the craft out of the table and the list, and deleted.
  void leave();
};
