// The player's ship. This first form holds only what the objects that look for the ships use:
// the two ship pointers, the call that says a ship was touched, and the calls through which the
// power-up items change the ship.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

struct Player : GameObject {
  // The ship was touched by something deadly. For now it only counts the touches.
  void hit();

  // What the power-up items give the ship. A dying ship, or one still waiting to come back,
  // ignores them. For now each only counts what it was given (collected[] by kind below).
  void collectWeaponA();
  void collectWeaponB();
  void collectMissile();
  void collectHoming();
  void collectShield();

  enum Collected { kWeaponA, kWeaponB, kMissile, kHoming, kShield, kCollectedKinds };

  int32_t touches = 0;
  int32_t deathTimer = 0;    // frames left of the death sequence; 0: alive
  int32_t respawnTimer = 0;  // frames left of the wait and the protection after (re)appearing
  int32_t collected[kCollectedKinds] = {};

 private:
  void collect(Collected kind);
};

// Null while that player is not in the game.
extern Player* player1;
extern Player* player2;
