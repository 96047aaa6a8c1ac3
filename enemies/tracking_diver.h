// The tracking diver: a light dart that dives in a curve toward the side the lone ship flies
// on. With two ships, or none, it curves toward the middle of the view instead.
#pragma once
#include <cstdint>

#include "enemies/enemy_art.h"
#include "engine/spawn.h"
#include "engine/target.h"

struct TrackingDiver : Target {
  void update() override;
  void hit(int32_t damage) override;

  PELK_SPAWNED_BY_FACTORY(TrackingDiver, int32_t atX, int32_t atY)
};

// Whether a diver made at x curves left: toward the lone ship's side (its x + 32 left of the
// diver), else toward the middle (x past 160).
bool trackingDiverCurvesLeft(int32_t x);
