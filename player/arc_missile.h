// The arc missile: dropped below the ship, it climbs ever faster along a fixed sideways path;
// the missiles of a pair take mirror paths that cross. Six belong to each ship's
// ArcMissileLauncher and are relaunched, never deleted.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

constexpr int32_t kArcPatterns = 6;
constexpr int32_t kArcPathSteps = 20;
// The horizontal speed by pattern and step of the path.
extern const int32_t arcPaths[kArcPatterns][kArcPathSteps];

struct ArcMissile : GameObject {
  ArcMissile();
  void setPower(int32_t value) { power = value; }
  // Starts an idle missile from (x, y) on path `pathPattern` 0-5. It is active only when it
  // found a list slot from 300; an active one ignores the call.
  void launch(int32_t atX, int32_t atY, int32_t pathPattern);
  void update() override;

  int32_t vx = 0;
  int32_t vy = 0;
  int32_t climb = 0;
  int32_t power = 1;
  int32_t pathStep = 0;  // 0-19, held at 19
  int32_t pattern = 0;
  int32_t active = 0;

 private:
  void stop();
};
