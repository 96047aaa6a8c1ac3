// Ship 1's homing laser: a fast head trailing five tail images, launched in a fixed direction
// and turning toward a target every second frame, at most 20 times. A hit damages the target
// once and then burns on for four frames; every frame of it scores. Four belong to each ship's
// HomingLaserLauncher and are relaunched, never deleted; the head is the laser object itself.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

constexpr int32_t kLaserTails = 5;

struct HomingLaser : GameObject {
  HomingLaser();
  void setPower(int32_t value) { power = value; }
  // The next target of the lasers' round-robin, or none.
  void pickTarget();
  // Starts an idle laser in `dir` with its head 16 pixels above (x, y), for player
  // `laserOwner`. It is active only when the head found a list slot from 200; a tail without
  // a slot is not drawn. An active laser ignores the call.
  void launch(int32_t dir, int32_t atX, int32_t atY, int32_t laserOwner);
  void update() override;

  int32_t direction = 0;
  int32_t vx = 0;
  int32_t vy = 0;
  int32_t target = -1;
  GameObject tails[kLaserTails];
  int32_t tailDirections[kLaserTails] = {};
  int32_t power = 1;
  int32_t steerTick = 0;
  int32_t burst = 0;  // frames since the hit; 0 while none
  int32_t steerSteps = 0;
  int32_t owner = 0;
  int32_t active = 0;

 private:
  void setVelocity();
  void followWithTails();
  void stop();
};
