// The ship's bomb: one a ship, a member of its Player, listed only while it flies and bursts.
// The shell climbs from the ship and bursts into a blast of 37 frames that flashes the screen,
// shakes the camera, clears every enemy bullet and burns every target it touches.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

struct Bomb : GameObject {
  Bomb();
  // Throws the bomb from (x, y). True when it found a list slot from 50 and is on its way; with
  // the list full nothing happens and the bomb stays ready, so the ship's next press tries again.
  [[nodiscard]] bool detonate(int32_t atX, int32_t atY);
  void update() override;

  // The camera shake's step: its sign flips every blast frame and carries on to the next bomb.
  int32_t shake = 3;
  int32_t active = 0;
};
