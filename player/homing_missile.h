// The homing missile: thrown out sideways and down from the ship, it first turns toward a fixed
// aim point above the ship for 10 frames, then homes on a target of the table while it speeds
// up. Six of them belong to each ship's HomingMissileLauncher and are relaunched, never deleted.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

struct HomingMissile : GameObject {
  HomingMissile();
  void setPower(int32_t value) { power = value; }
  // The next target of the missiles' round-robin, or none.
  void pickTarget();
  // Starts an idle missile in `dir` from (x, y) toward the aim point. The missile is active
  // only when it found a list slot from 300; an active one ignores the call.
  void launch(int32_t dir, int32_t atX, int32_t atY, int32_t towardX, int32_t towardY);
  // The direction from the missile toward (px, py); −1 for its own position.
  int32_t directionTo(int32_t px, int32_t py) const;
  void update() override;

  int32_t direction = 0;
  int32_t vx = 0;
  int32_t vy = 0;
  int32_t steerCountdown = 0;
  int32_t speed = 0;  // in twentieths of a direction step a frame
  int32_t target = -1;
  int32_t aimFrames = 0;
  int32_t aimX = 0;
  int32_t aimY = 0;
  int32_t power = 1;
  int32_t active = 0;

 private:
  void stop();
  void setVelocity();
};
