// The dirty-cell grid: which 8 × 8 cells of the playfield were drawn over this frame and are to
// be restored from the clean ground. Rows 0-24 cover the 200 view rows, rows 25-39 the lines
// below the view (twins of lines on screen once the ring wraps). Rows 0 and 1 stay marked: view
// rows 0-15 are restored whole every frame.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

constexpr int32_t kDirtyRows = 40;
constexpr int32_t kDirtyColumns = 40;
constexpr int32_t kDirtyCell = 8;

struct DirtyGrid {
  uint8_t cells[kDirtyRows][kDirtyColumns];
};

extern DirtyGrid dirtyGrid;

// Every cell clear but rows 0 and 1, as at program start.
DirtyGrid& initDirtyGrid(DirtyGrid& grid);

// Marks the cells under the object's box, and under its shadow box when it casts a shadow;
// nothing for an object in the hidden half of its blink, which was not drawn.
void markDirty(DirtyGrid& grid, const GameObject& object);
