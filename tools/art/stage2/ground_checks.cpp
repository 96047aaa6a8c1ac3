/*
 * Scans a map of tile indices for screen positions whose eleven whole rows hold no pixel of one
 * palette entry in the always-seen columns. Each row is marked first, then each screen top from
 * firstTop upward is tested against the marks.
 */
#include "tools/art/stage2/ground_checks.h"

#include <algorithm>

int screenWithoutEntry(const std::vector<int32_t>& cells, int width, int height, const std::vector<uint8_t>& tiles,
                       int firstTop, uint8_t entry) {
  // Each tile takes 256 bytes of `tiles`; any leftover bytes form no tile.
  const size_t tileCount = tiles.size() / 256;
  // Which rows show the entry in the always-seen columns.
  std::vector<bool> rowShows(static_cast<size_t>(height), false);
  for (int row = 0; row < height; ++row)
    for (int column = kAlwaysSeenFirstColumn; column <= std::min(kAlwaysSeenLastColumn, width - 1); ++column) {
      const int32_t tile = cells[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
      // Indices below 0 or past the last tile are skipped and show nothing.
      if (tile < 0 || static_cast<size_t>(tile) >= tileCount) continue;
      const auto first = tiles.begin() + static_cast<long>(tile) * 256;
      if (std::find(first, first + 256, entry) != first + 256) rowShows[static_cast<size_t>(row)] = true;
    }
  // A top whose rows run past the map's bottom has fewer rows to check; with none left, it is
  // returned at once.
  for (int top = std::min(firstTop, height - 1); top >= 1; --top) {
    bool shows = false;
    for (int row = top + 1; row <= top + 11 && row < height; ++row) shows = shows || rowShows[static_cast<size_t>(row)];
    if (!shows) return top;
  }
  return 0;
}
