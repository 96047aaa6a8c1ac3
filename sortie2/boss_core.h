// The stage-2 boss's core. This first form is a plain target that comes down from above the
// screen and, destroyed, clears the stage; the boss's parts and attacks grow around it.
#pragma once
#include <cstdint>

#include "engine/target.h"

struct BossCore : Target {
  // Listed as a ground target; false, having touched nothing, when the table or the list is full.
  bool place(int32_t atX, int32_t atY);
  void update() override;
  void hit(int32_t damage) override;
};
