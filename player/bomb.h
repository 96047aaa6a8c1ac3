// The ship's bomb: one a ship, a member of its Player, listed only while it flies and bursts.
// This first form keeps the bomb's interface and its state; dropping it does nothing yet.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

struct Bomb : GameObject {
  Bomb();
  // Throws the bomb from (x, y). For now nothing happens and the bomb stays inactive.
  void detonate(int32_t atX, int32_t atY);

  int32_t shake = 3;
  int32_t active = 0;
};
