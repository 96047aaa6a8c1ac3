// A two-layer stage's maps as its screens show them: the ground scrolled one line a frame, the
// nearer upper layer two, both read from the map and tile entries alone. The review picture and
// the upper layer's report place their screens with these.
#pragma once
#include <cstdint>
#include <vector>

struct TileLayer {
  int width = 0, height = 0;
  std::vector<int32_t> cells;

  // The palette entry at map pixel row `line` (from the map's top), column x.
  uint8_t pixel(const std::vector<uint8_t>& tiles, int line, int x) const;
};

// A map entry that passed the loader's checks.
TileLayer readTileLayer(const std::vector<uint8_t>& bytes);

// The ground's map line at screen line y after `progress` lines: the first screen (200) shows
// the bottom half of the last row at its foot; past row 1 the map loops to row height − 1.
int groundLine(const TileLayer& ground, int progress, int y);

// The upper layer's map line at screen line y after `upperLines` upper lines have scrolled in
// (200 at the first screen, then two a frame); its row 0 repeats once reached.
int upperLineAfter(const TileLayer& upper, int upperLines, int y);
// The same at a progress of the stage's loop: 2 × progress − 200 upper lines.
int upperLine(const TileLayer& upper, int progress, int y);
