// What every attract ground kind keeps to besides the rules of all enemies
// (enemies/enemy_rules.h): where it leaves.
#pragma once
#include <cstdint>

#include "engine/target.h"

// Ground kinds ride the map down and leave below this line.
constexpr int32_t kGroundBottom = 220;
// Out of the table and the list, and deleted, once below the ground kinds' line. True when it
// left: the caller returns at once.
bool sankAway(Target* enemy);
