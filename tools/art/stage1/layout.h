// The plan of stage 1's ground, which scrolls by behind the title: a loop of the dry plateau with
// a supply road winding up it, branch roads out to the concrete hatch bays, and stretches of open
// ground between. The plan is laid out in loop rows, counted up from where the stage starts, and
// everything in it wraps at the loop's length, so the ground goes on from row 1 to row h − 1
// without a seam.
#pragma once
#include <string>
#include <vector>

#include "tools/art/stage1/ground_tiles.h"

namespace stage1 {

// A named part of the plan: a stretch of road, a hatch bay or a stretch of open ground, over the
// loop rows first … first + rows − 1 and the columns given.
struct Feature {
  enum class Kind { road, hatchBay, openGround } kind;
  std::string name;
  int firstRow, rows;
  int firstColumn, columns;
};

struct GroundLayout {
  int width = 20;
  int height = 0;  // map rows; the loop is rows 1 … height − 1
  std::vector<Feature> features;
  std::vector<Cell> cells;  // width × height, map row 0 first

  const Cell& cell(int column, int row) const {
    return cells[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
  }
};

// The loop row a map row shows: 0 for the bottom row, h − 1, up to h − 2 for row 1. Row 0, which
// the loop skips, repeats the bottom row.
int loopRowOf(int mapRow, int height);

GroundLayout layoutStage1(int height);

}  // namespace stage1
