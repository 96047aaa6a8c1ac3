// The 24 directions of aimed shots, homing weapons and turret heads: 0 points up and they count
// clockwise (6 right, 12 down, 18 left; screen y grows downward). Each is the step to a border
// cell of a 7 × 7 grid. The game aims by them and the art tools draw a frame for each, so both
// take the one table.
#pragma once
#include <cstdint>

constexpr int32_t kDirections = 24;

// The step of each direction: its border cell of the grid.
inline constexpr int32_t directionDx[kDirections] = {0, 1,  2,  3,  3,  3,  3,  3,  3,  3,  2,  1,
                                                     0, -1, -2, -3, -3, -3, -3, -3, -3, -3, -2, -1};
inline constexpr int32_t directionDy[kDirections] = {-3, -3, -3, -3, -2, -1, 0, 1,  2,  3,  3,  3,
                                                     3,  3,  3,  3,  2,  1,  0, -1, -2, -3, -3, -3};
