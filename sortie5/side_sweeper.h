// The side sweeper: glides in from one side of the view under a spinning rotor ring, stops,
// fires three twin volleys straight down and sinks away below.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

struct SideSweeper : Target {
  void update() override;
  void hit(int32_t damage) override;

  // The rotor ring drawn over the body; not a target.
  GameObject overlay;
  int32_t frameCount = 0;
  int32_t flashFrames = 0;
  int32_t direction = 1;  // +1 in from the left, −1 in from the right
  int32_t speed = 4;      // 4 … 8 pixels a frame at the start of the glide

  // Out of the table and the list with its overlay, and deleted. The caller returns at once.
  void leave();

  // The record's x only picks the side (past 160: the right); the height is random, 20 … 59.
  PELK_SPAWNED_BY_FACTORY(SideSweeper, int32_t atX, int32_t atY)
};
