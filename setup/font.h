// The setup program's built-in font: 128 glyphs of 8 x 16 pixels, one byte per pixel row,
// bit 7 the leftmost pixel, row 0 first. Made at build time from data/setup/font.txt.
#pragma once
#include <cstdint>

extern const uint8_t setupFont[128][16];
