// Writing PCX pictures (ZSoft version 5, run-length encoded), for the screenshot writer and the
// build's data tools.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The 128-byte header for a picture of `colours` colours (256 for the game's pictures). The
// 16-colour palette and the reserved bytes are left 0.
std::array<uint8_t, 128> pcxHeader(int colours, int width, int height);

// Appends one line, encoded by itself: runs of 2 to 63 equal bytes v as C0h + length, v (longer
// runs as runs of 63 and the rest); a single byte of C0h or more as C1h, v; any other single
// byte as itself. No padding evens the line.
void encodePcxLine(const uint8_t* pixels, size_t length, std::vector<uint8_t>& out);

// A whole 256-colour picture: the header, every row as a line, the marker 12 and `palette`
// (256 RGB triples, 8-bit components) unchanged.
std::vector<uint8_t> encodePcx(const uint8_t* pixels, int width, int height, const uint8_t* palette);
