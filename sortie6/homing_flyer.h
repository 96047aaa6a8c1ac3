// The homing flyer: a fighter that dives at its player, fires one shot along the way it faces,
// swings across toward the far side of the view and climbs away, turning to face the top of the
// screen.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"
#include "player/player.h"

struct HomingFlyer : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t direction = 0;           // the way it faces, its look and its aim
  int32_t angle = 0;               // degrees along its swing, +2 a frame
  int32_t side = 0;                // +1 swinging right, −1 left
  const Player* target = nullptr;  // ships are never deleted during play

  PELK_SPAWNED_BY_FACTORY(HomingFlyer, int32_t atX, int32_t atY)
};
