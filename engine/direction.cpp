/*
 * Places each direction's step in a 7 × 7 grid, so aiming only scales the offset between two
 * points onto that grid and reads the cell there. Headings turn by one direction per call, the
 * shorter way round.
 */
#include "engine/direction.h"

#include <cassert>
#include <cstdlib>

namespace {

constexpr DirectionGrid makeGrid() {
  DirectionGrid grid{};
  for (int32_t d = 0; d < kDirections; ++d) grid[directionDy[d] + 3][directionDx[d] + 3] = d;
  grid[3][3] = -1;
  return grid;
}

}  // namespace

constinit const DirectionGrid directionGrid = makeGrid();

int32_t aimDirection(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  // Equal points give grid[3][3], which is −1; turnToward keeps the current heading when it gets
  // that value.
  if (dx == 0 && dy == 0) return directionGrid[3][3];
  // The larger component becomes ±3 with its own sign; the smaller is scaled with it, the
  // division truncating toward zero. Equal magnitudes give the corners.
  int64_t rx = 0, ry = 0;
  if (std::llabs(dx) > std::llabs(dy)) {
    rx = dx > 0 ? 3 : -3;
    // Example: dx 10 and dy −4 give rx 3 and ry −12 / 10 = −1, which is cell [2][6].
    ry = dy * 3 / std::llabs(dx);
  } else {
    rx = dx * 3 / std::llabs(dy);
    ry = dy > 0 ? 3 : -3;
  }
  return directionGrid[ry + 3][rx + 3];
}

DirectionStep directionStep(int32_t d) {
  assert(d >= 0 && d < kDirections && "a direction is 0-23; −1 means the points were equal");
  if (d < 0 || d >= kDirections) return {0, 0};
  return {directionDx[d], directionDy[d]};
}

int32_t turnStep(int32_t direction, int32_t wanted) {
  if (wanted == direction) return direction;
  int32_t turned = direction;
  if (direction <= 12)
    turned += wanted > direction + 12 || wanted < direction ? -1 : 1;
  else
    turned += wanted > direction || wanted < direction - 12 ? 1 : -1;
  // Adding kDirections before the modulo wraps 0 − 1 round to the last direction, and the last
  // direction + 1 back to 0.
  return (turned + kDirections) % kDirections;
}

int32_t turnToward(int32_t direction, int32_t wanted) { return wanted < 0 ? direction : turnStep(direction, wanted); }
