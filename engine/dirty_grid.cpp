#include "engine/dirty_grid.h"

#include <algorithm>

namespace {

constexpr int32_t kFirstRestoredRow = 2;

constexpr DirtyGrid freshGrid() {
  DirtyGrid grid{};
  for (int32_t row = 0; row < kFirstRestoredRow; ++row)
    for (uint8_t& cell : grid.cells[row]) cell = 1;
  return grid;
}

// A box relative to (x, y); the right and bottom edges reach 7 pixels further, so a box ending
// on a cell boundary also marks the cell it touches.
void markBox(DirtyGrid& grid, int32_t x, int32_t y, const int32_t (&box)[4]) {
  const int32_t c0 = std::max((x + box[0]) / kDirtyCell, 0);
  const int32_t r0 = std::max((y + box[1]) / kDirtyCell, kFirstRestoredRow);
  const int32_t c1 = std::min((x + box[2] + 7) / kDirtyCell, kDirtyColumns - 1);
  const int32_t r1 = std::min((y + box[3] + 7) / kDirtyCell, kDirtyRows - 1);
  for (int32_t row = r0; row <= r1; ++row)
    for (int32_t column = c0; column <= c1; ++column) grid.cells[row][column] = 1;
}

}  // namespace

constinit DirtyGrid dirtyGrid = freshGrid();

DirtyGrid& initDirtyGrid(DirtyGrid& grid) {
  grid = freshGrid();
  return grid;
}

void markDirty(DirtyGrid& grid, const GameObject& object) {
  if (object.blinkPhase != 0) return;
  markBox(grid, object.x, object.y, object.box);
  if (object.castsShadow()) markBox(grid, object.x, object.y, object.shadowBox);
}
