// The ship's companions: the exhaust flame that hangs under it while it is on screen, and the
// two streaks that close on its respawn point before it appears.
#pragma once
#include <cstdint>

#include "engine/game_object.h"
#include "engine/spawn.h"

// A member of its Player; the ship lists it, places it and takes it away.
struct ExhaustFlame : GameObject {
  ExhaustFlame();
};

// The streak from the right, reaching rightward from its position and moving left.
struct RespawnEffectA : GameObject {
  void update() override;

  PELK_SPAWNED_BY_FACTORY(RespawnEffectA, int32_t atX, int32_t atY)
};

// The streak from the left, reaching leftward from its position and moving right.
struct RespawnEffectB : GameObject {
  void update() override;

  PELK_SPAWNED_BY_FACTORY(RespawnEffectB, int32_t atX, int32_t atY)
};
