// The gunship: a heavy flyer that comes down into the view, patrols sideways firing bursts of
// twin beams and side bullets, and goes down again. Shot down, it burns on as a wreck that sinks
// away shedding fire until it blows apart and drops a power-up.
#pragma once
#include <cstdint>

#include "enemies/enemy_art.h"
#include "engine/spawn.h"
#include "engine/target.h"

struct Gunship : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t sidewaysStep = 0;
  int32_t turnCountdown = 0;
  int32_t bursting = 0;
  int32_t volleyCount = 0;
  int32_t volleyTimer = 0;
  int32_t wrecked = 0;
  int32_t age = 0;

  PELK_SPAWNED_BY_FACTORY(Gunship, int32_t atX, int32_t atY)
  void patrol();
  void fireVolley();
  void burn();
};
