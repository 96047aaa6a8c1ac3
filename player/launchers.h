// The ship's salvo weapons: arc missiles, homing missiles and homing lasers, each a launcher
// with its own pool of projectiles, members of every Player. This first form keeps their
// interfaces and the power and level the ship and the items set; firing does nothing yet.
#pragma once
#include <cstdint>

// Power (the damage each projectile deals) and level (how many fly at once), as the ship, the
// items and the hand-over file set them.
struct LauncherSettings {
  void setPower(int32_t value) { power = value; }
  void setLevel(int32_t value) { level = value; }

  int32_t power = 1;
  int32_t level = 0;
};

struct ArcMissileLauncher : LauncherSettings {
  void fire(int32_t x, int32_t y);
};

struct HomingMissileLauncher : LauncherSettings {
  void fire(int32_t x, int32_t y);

  int32_t state = 0;  // the salvo's step
};

struct HomingLaserLauncher : LauncherSettings {
  void fire(int32_t x, int32_t y, int32_t owner);
};
