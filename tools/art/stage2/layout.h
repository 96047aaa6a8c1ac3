// The plan of stage 2's ground: open sea from the start and through the warp, islands thickening
// toward the coast, the coast, farmland cut by a river with roads, a village and woods, then the
// boss's base on the water, and open sea again at the top so the map loops without a seam.
#pragma once
#include <vector>

#include "tools/art/models/ground_tiles.h"

struct GroundLayout {
  int width = 20;
  int height = 0;
  std::vector<Corner> corners;  // (width + 1) × (height + 1), corner row r is the top edge of map row r
  std::vector<CellSpec> cells;  // width × height, row 0 first

  Corner& corner(int x, int row) {
    return corners[static_cast<size_t>(row) * static_cast<size_t>(width + 1) + static_cast<size_t>(x)];
  }
  const Corner& corner(int x, int row) const {
    return corners[static_cast<size_t>(row) * static_cast<size_t>(width + 1) + static_cast<size_t>(x)];
  }
  CellSpec& cell(int x, int row) {
    return cells[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// Map rows counted from the bottom, where the stage starts: map row = height − 1 − rows up.
GroundLayout layoutStage2(int height);
