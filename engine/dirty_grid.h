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

// Marks the cells under the object's box, and under its shadow box when it casts a shadow and
// the engine profile marks shadow boxes; nothing for an object in the hidden half of its blink,
// which was not drawn.
void markDirty(DirtyGrid& grid, const GameObject& object);

// Marks cell (y / 8, x / 8) for x = x1, x1 + 8, … while x ≤ x2 + 8 and y = y1, y1 + 8, … while
// y ≤ y2 + 8, of those points with 0 ≤ x < 320 and 16 ≤ y ≤ 250.
void markDirtyRect(DirtyGrid& grid, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// restoreBackground(viewOrigin, backgroundLine, grid): run at the end of every frame.
void restoreDirty(DirtyGrid& grid);
// The top 16 view rows whole and every marked cell of rows 2-39, from the ground at
// `background` into the view at `view`, clearing the marks. Cell lines that lie past the ring's
// last position are never shown and are not copied.
void restoreBackground(uint8_t* view, const uint8_t* background, DirtyGrid& grid);
