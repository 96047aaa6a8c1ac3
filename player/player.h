// The player's ship. This first form holds only what the objects that look for the ships use:
// the two ship pointers and the call that says a ship was touched.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

struct Player : GameObject {
  // The ship was touched by something deadly. For now it only counts the touches.
  void hit();

  int32_t touches = 0;
};

// Null while that player is not in the game.
extern Player* player1;
extern Player* player2;
