// The tracking turret: a hatch in the ground that rides down with it, opens, and swings its
// barrel one step a frame toward one player; once its aim has held for 30 frames it fires along
// the barrel. Armoured while the hatch opens; destroyed, it leaves a medal.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

struct TrackingTurret final : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t open = 0;          // 0 while the hatch opens: hits do nothing until it is 1
  int32_t holdFrames = 0;    // frames since the barrel last turned
  int32_t direction = 12;    // the barrel's direction, 0-23
  int32_t targetPlayer = 0;  // 0 player 1, 1 player 2

 private:
  void track();

  PELK_SPAWNED_BY_FACTORY(TrackingTurret, int32_t atX, int32_t atY)
};
