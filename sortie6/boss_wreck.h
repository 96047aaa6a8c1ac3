// How stage 6's bosses go down: below 1000 hit points a boss burns, 10 hit points a frame,
// throwing fire and debris, until it breaks apart; its death throws wreckage and sparks, sets the
// flag the stage waits for and leaves six scorch marks in the ground, where the ground lets them
// be stamped.
#pragma once
#include <cstdint>

#include "engine/target.h"

// Where a boss's scorch marks go, relative to its position, in the order they are stamped.
struct ScorchSpot {
  int32_t dx;
  int32_t dy;
};
using ScorchSpots = ScorchSpot[6];

// One frame of burning while the boss's hit points are below 1000 (nothing otherwise). True when
// its hit points are then 0 or below: the boss dies in this frame.
bool burnDown(Target& boss);

// The death at the boss's position: the blasts, the wreckage, `destroyed` set to 1 between the
// two rounds of blasts, then the scorch marks. The caller then takes the boss and its members
// out of the table and the list and deletes it.
void bossDies(int32_t x, int32_t y, int32_t& destroyed, const ScorchSpots& spots);
