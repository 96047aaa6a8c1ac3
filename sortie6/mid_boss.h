// Stage 6's mid-boss: a large hovering craft that comes down into the view and wanders up and
// down, never sideways, while the gun turret on its back throws orbs, first in spirals and later
// in fans. It does not hurt a ship that touches it; only its orbs do. Below 1000 hit points it
// burns down by itself and breaks apart, leaving six scorch marks in the ground.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

// Set to 1 when the mid-boss dies; the stage holds its scroll until then. Nothing resets it.
extern int32_t midBossDestroyed;

// The turret: not a target (it cannot be shot). It counts its frames from the boss's creation,
// and the count alone decides when it throws.
struct MidBossEmitter : GameObject {
  void update() override;

  int32_t frameCount = 0;
};

struct MidBoss : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t flashFrames = 0;
  // Lives inside the boss: listed with it, and out of the list before the boss is deleted.
  MidBossEmitter emitter;

  // Places itself at (168, −53): the body registered from the high slots, the emitter listed
  // from 200 over it. Made with both or not at all (null), so the stage can try again.
  PELK_SPAWNED_BY_FACTORY(MidBoss)
};
