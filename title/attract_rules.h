// What every attract enemy keeps to besides the rules of all enemies (enemies/enemy_rules.h):
// the debris burst its deaths are made of, and where a ground kind leaves.
#pragma once
#include <cstdint>

#include "engine/target.h"

// One chunk of wreckage, a drifting spark and a particle at (x, y), then burning fragments there
// flying off at a random velocity of −4 … 4 on each axis (the vertical drawn first).
void debrisBurst(int32_t x, int32_t y);

// Ground kinds ride the map down and leave below this line.
constexpr int32_t kGroundBottom = 220;
// Out of the table and the list, and deleted, once below the ground kinds' line. True when it
// left: the caller returns at once.
bool sankAway(Target* enemy);
