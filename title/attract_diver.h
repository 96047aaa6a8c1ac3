// The accelerating diver: a wide flyer that drops straight down the attract stage, a pixel a
// frame faster every 20 frames.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

struct AcceleratingDiver : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t sidewaysSpeed = 0;
  int32_t downwardSpeed = 0;  // on top of its animation's 2 pixels a frame
  int32_t frameCounter = 0;

  PELK_SPAWNED_BY_FACTORY(AcceleratingDiver, int32_t atX, int32_t atY)
};
