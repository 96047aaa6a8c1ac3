// Aiming by the 24 directions (formats/direction_steps.h). A vector is reduced to a direction
// through a 7 × 7 grid whose border cell (directionDx[d], directionDy[d]) holds d.
#pragma once
#include <array>
#include <cstdint>

#include "formats/direction_steps.h"

// Row dy + 3, column dx + 3. The centre holds −1; the inner cells are never looked up.
using DirectionGrid = std::array<std::array<int32_t, 7>, 7>;
extern const DirectionGrid directionGrid;

// The direction from (x1, y1) toward (x2, y2); −1 when the points are equal.
int32_t aimDirection(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

struct DirectionStep {
  int32_t dx;
  int32_t dy;
};
// The step of direction d, which must be 0-23: a −1 from aimDirection is the caller's to handle
// (debug builds stop; others get no step).
DirectionStep directionStep(int32_t d);

// One step of a turn from `direction` toward `wanted`, the shorter way round as the numbers
// compare: a direction of 12 or below turns counter-clockwise when `wanted` lies below it or more
// than 12 above it, one above 12 counter-clockwise when `wanted` lies below it by at most 12, and
// either turns clockwise otherwise; −1 wraps to 23 and 24 to 0. Exactly 12 apart, 12 or below
// turns clockwise and above 12 counter-clockwise, except that 12 wanting 0 turns back to 11. Any
// `wanted` other than the direction turns it, −1 as well: a tracking turret whose player sits
// right on it spins. Nothing when `wanted` is the direction.
int32_t turnStep(int32_t direction, int32_t wanted);

// A homing weapon's turn: turnStep, but nothing when `wanted` is −1 (the target is right on it).
int32_t turnToward(int32_t direction, int32_t wanted);
