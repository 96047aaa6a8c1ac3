// The ground painters' common output: a tile set that keeps each tile once, by its pixels, and
// the map file's bytes (width, height, then one tile number a cell, little-endian words).
#pragma once
#include <cstdint>
#include <map>
#include <vector>

struct TileSet {
  std::vector<uint8_t> bytes;  // the tiles in the order they were first added
  std::map<std::vector<uint8_t>, int32_t> ids;

  // The tile's number: a new one for pixels not seen before.
  int32_t add(const std::vector<uint8_t>& pixels);
};

std::vector<uint8_t> tileMapBytes(int width, int height, const std::vector<int32_t>& cells);
