// Ship 2's laser beam: a column of twenty segments that climbs from the ship 20 pixels a frame,
// follows the ship, narrows, and damages what it crosses. The beam object itself is the unseen
// head whose update moves and tests all twenty; everything is a member of its Player and is
// listed only while the beam is out.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

constexpr int32_t kBeamSegments = 20;

struct LaserBeam : GameObject {
  LaserBeam();
  // Starts the beam at the ship's (x, y) at level 0-4 (width 2 × level + 1), unless it is out.
  void fire(int32_t atX, int32_t atY, int32_t level, int32_t beamOwner);
  void update() override;

  GameObject segments[kBeamSegments];
  int32_t width = 0;
  int32_t owner = 0;
  int32_t active = 0;
  int32_t age = 0;

 private:
  void end();
};

// The laser frame of a width 0-9, by the program's segment height.
const Frame* laserFrame(int32_t width);
