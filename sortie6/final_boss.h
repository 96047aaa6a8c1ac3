// The stage-6 final boss: made by the script, it comes down with the map and stands where the
// held scroll leaves it; its death clears the stage. Touching it hurts no ship.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

class FinalBoss : public Target {
 public:
  void update() override;
  void hit(int32_t damage) override;

  int32_t flashFrames = 0;

  // Placed at (160, −53); null when it finds no table or list slot, and the spawner tries again
  // on the next frame.
  PELK_SPAWNED_BY_FACTORY(FinalBoss)
};
