// The stage-6 mid-boss: a large craft that comes down into the view at the main's distance and
// then wanders up and down; the stage holds its scroll until it has died. Touching it hurts no
// ship.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

// Set when the mid-boss dies; 0 at program start, never reset.
extern int32_t midBossDestroyed;

class MidBoss : public Target {
 public:
  void update() override;
  void hit(int32_t damage) override;

  int32_t flashFrames = 0;

  // Placed at (168, −53) among the ground targets' high slots; null when it finds no slot, and
  // the main tries again on the next frame.
  PELK_SPAWNED_BY_FACTORY(MidBoss)
};
