// Looking at the mode-12h screen from a test: pixels straight from the four planes, whole
// snapshots, and a screen of random colours on which a stray write cannot hide.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "pc/vga.h"

namespace planar {

inline uint8_t pixel(int x, int y) {
  const uint32_t offset = static_cast<uint32_t>(y * 80 + x / 8);
  const int bit = 7 - (x & 7);
  uint8_t colour = 0;
  for (uint32_t p = 0; p < 4; ++p)
    colour = static_cast<uint8_t>(colour | (((pc::vram()[offset * 4 + p] >> bit) & 1) << p));
  return colour;
}

// All 640 x 480 colour indexes, row by row.
inline std::vector<uint8_t> pixels() {
  std::vector<uint8_t> out(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) out[static_cast<size_t>(y * 640 + x)] = pixel(x, y);
  return out;
}

// The whole of the four planes, shown or not.
inline std::vector<uint8_t> planes() { return std::vector<uint8_t>(pc::vram(), pc::vram() + pc::kVramSize); }

inline void randomise(unsigned seed) {
  std::mt19937 random(seed);
  for (uint32_t i = 0; i < pc::kVramSize; ++i) pc::vram()[i] = static_cast<uint8_t>(random());
}

}  // namespace planar
