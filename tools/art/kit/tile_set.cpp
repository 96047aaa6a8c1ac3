/*
 * Keeps each distinct tile once, numbered in the order first seen, and writes the map file as
 * little-endian words.
 */
#include "tools/art/kit/tile_set.h"

#include <cstddef>

#include "formats/little_endian.h"

int32_t TileSet::add(const std::vector<uint8_t>& pixels) {
  // A new tile takes the map's size as its number; a repeat finds its old number and adds no
  // bytes.
  auto [it, added] = ids.try_emplace(pixels, static_cast<int32_t>(ids.size()));
  if (added) bytes.insert(bytes.end(), pixels.begin(), pixels.end());
  return it->second;
}

std::vector<uint8_t> tileMapBytes(int width, int height, const std::vector<int32_t>& cells) {
  std::vector<uint8_t> map(8 + 4 * cells.size());
  writeLittle32(map.data(), static_cast<uint32_t>(width));
  writeLittle32(map.data() + 4, static_cast<uint32_t>(height));
  for (size_t i = 0; i < cells.size(); ++i) writeLittle32(map.data() + 8 + 4 * i, static_cast<uint32_t>(cells[i]));
  return map;
}
