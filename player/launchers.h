// The ship's salvo weapons: arc missiles, homing missiles and homing lasers, each a launcher
// with its own fixed pool of projectiles, members of every Player. The projectiles are built
// with their ship, listed while they fly and relaunched; nothing is created or deleted.
//
// Power is the damage each projectile deals and level how many fly at once, as the ship, the
// items and the hand-over file set them.
#pragma once
#include <cstdint>

#include "player/arc_missile.h"
#include "player/homing_laser.h"
#include "player/homing_missile.h"

struct ArcMissileLauncher {
  ArcMissileLauncher();
  void setPower(int32_t value);
  void setLevel(int32_t value) { level = value; }
  // Every frame while fire is held: a volley of 2, 4 or 6 missiles by level, once all six
  // of the last volley have gone.
  void fire(int32_t x, int32_t y);

  ArcMissile missiles[6];
  int32_t power = 1;
  int32_t level = 0;
};

struct HomingMissileLauncher {
  HomingMissileLauncher();
  void setPower(int32_t value);
  void setLevel(int32_t value) { level = value; }
  // Every frame while fire is held: one step of the salvo, up to three pairs on every second
  // call by level, then a wait until all six missiles have hit or left.
  void fire(int32_t x, int32_t y);

  int32_t state = 0;  // the salvo's step, 0-6
  HomingMissile missiles[6];
  int32_t power = 1;
  int32_t level = 0;

 private:
  void launchPair(int32_t first, int32_t x, int32_t y, int32_t spread, int32_t aimY);
};

struct HomingLaserLauncher {
  HomingLaserLauncher();
  void setPower(int32_t value);
  void setLevel(int32_t value) { level = value; }
  // On a fire press: 1 to 4 lasers by level, when all of those lasers are idle.
  void fire(int32_t x, int32_t y, int32_t owner);

  HomingLaser lasers[4];
  int32_t power = 1;
  int32_t level = 0;
};
