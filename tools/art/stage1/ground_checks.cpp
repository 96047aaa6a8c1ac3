/*
 * Checks two things about stage 1's looping ground. repeatedScreens walks every scroll position
 * from 0 through rowsScrolled, builds the kScreenRows map rows shown there through rowAt's wrap,
 * and counts the screens whose tiles match an earlier one. joinDifference measures how much grey
 * changes across a tile-row join, using the tiles' pixel indices and a grey table.
 * loopJoinIsOrdinary ranks the loop's own join against all the neighbouring joins.
 */
#include "tools/art/stage1/ground_checks.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace stage1 {

namespace {

// The map row shown `up` rows above the bottom row, following the loop.
int rowAt(int up, int height) { return height - 1 - up % (height - 1); }

}  // namespace

int repeatedScreens(const std::vector<int32_t>& cells, int width, int height, int rowsScrolled) {
  std::map<std::vector<int32_t>, int> seen;
  int repeats = 0;
  for (int up = 0; up <= rowsScrolled; ++up) {
    std::vector<int32_t> screen;
    for (int k = 0; k < kScreenRows; ++k) {
      const int row = rowAt(up + k, height);
      screen.insert(screen.end(), cells.begin() + row * width, cells.begin() + (row + 1) * width);
    }
    // emplace keeps the first position a screen was seen at and fails on any later match, so three
    // identical screens count as 2 repeats.
    if (!seen.emplace(screen, up).second) ++repeats;
  }
  return repeats;
}

double joinDifference(const std::vector<int32_t>& cells, int width, const std::vector<uint8_t>& tiles,
                      const std::vector<uint8_t>& greys, int rowAbove, int rowBelow) {
  long total = 0;
  for (int column = 0; column < width; ++column) {
    const uint8_t* above =
        tiles.data() + static_cast<size_t>(cells[static_cast<size_t>(rowAbove * width + column)]) * 256;
    const uint8_t* below =
        tiles.data() + static_cast<size_t>(cells[static_cast<size_t>(rowBelow * width + column)]) * 256;
    for (int x = 0; x < 16; ++x) total += std::abs(greys[above[15 * 16 + x]] - greys[below[x]]);
  }
  return static_cast<double>(total) / (16.0 * width);
}

bool loopJoinIsOrdinary(const std::vector<int32_t>& cells, int width, int height, const std::vector<uint8_t>& tiles,
                        const std::vector<uint8_t>& greys, double allowance) {
  std::vector<double> ordinary;
  for (int row = 1; row + 1 < height; ++row)
    ordinary.push_back(joinDifference(cells, width, tiles, greys, row, row + 1));
  std::sort(ordinary.begin(), ordinary.end());
  // The index is allowance × count, capped at the last entry: for 100 joins and 0.95 it is entry
  // 95, where entries run from smoothest to roughest.
  const size_t at =
      std::min(ordinary.size() - 1, static_cast<size_t>(allowance * static_cast<double>(ordinary.size())));
  // The loop's join puts row height − 1 directly above row 1.
  return joinDifference(cells, width, tiles, greys, height - 1, 1) <= ordinary[at];
}

}  // namespace stage1
