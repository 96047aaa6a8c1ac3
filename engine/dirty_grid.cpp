#include "engine/dirty_grid.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/back_buffer.h"
#include "engine/profile.h"

namespace {

constexpr int32_t kFirstRestoredRow = 2;
// View rows 0-15 hold the score line and the marquee, drawn without marking: restored whole.
constexpr int32_t kWholeRows = kFirstRestoredRow * kDirtyCell;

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
  if (object.castsShadow() && objectSwitches().markShadowBox) markBox(grid, object.x, object.y, object.shadowBox);
}

void markDirtyRect(DirtyGrid& grid, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  constexpr int32_t kLowestY = 16, kHighestY = 250;
  for (int64_t y = y1; y <= int64_t{y2} + kDirtyCell; y += kDirtyCell) {
    if (y < kLowestY || y > kHighestY) continue;
    for (int64_t x = x1; x <= int64_t{x2} + kDirtyCell; x += kDirtyCell) {
      if (x < 0 || x >= kPlayfieldWidth) continue;
      grid.cells[y / kDirtyCell][x / kDirtyCell] = 1;
    }
  }
}

void restoreDirty(DirtyGrid& grid) { restoreBackground(viewOrigin, backgroundLine, grid); }

void restoreBackground(uint8_t* view, const uint8_t* background, DirtyGrid& grid) {
  uint8_t* viewCorner = view + kViewCorner;
  for (int32_t row = 0; row < kWholeRows; ++row)
    std::memcpy(viewCorner + ptrdiff_t{row} * kViewLineBytes, background + ptrdiff_t{row} * kPlayfieldWidth,
                kPlayfieldWidth);
  // Lines from here on lie past the ring's last position.
  const int64_t lastRow = kRingPositions - 1 - (background - backgroundRing) / kPlayfieldWidth;
  for (int32_t row = kFirstRestoredRow; row < kDirtyRows; ++row) {
    uint8_t* cells = grid.cells[row];
    // Neighbouring marked cells of a row are restored as one run, line by line.
    for (int32_t column = 0; column < kDirtyColumns;) {
      if (!cells[column]) {
        ++column;
        continue;
      }
      const int32_t first = column;
      while (column < kDirtyColumns && cells[column]) cells[column++] = 0;
      const int32_t x = kDirtyCell * first;
      const size_t width = size_t{kDirtyCell} * static_cast<size_t>(column - first);
      for (int32_t i = 0; i < kDirtyCell; ++i) {
        const int32_t viewRow = kDirtyCell * row + i;
        if (viewRow > lastRow) break;
        std::memcpy(viewCorner + ptrdiff_t{viewRow} * kViewLineBytes + x,
                    background + ptrdiff_t{viewRow} * kPlayfieldWidth + x, width);
      }
    }
  }
}
