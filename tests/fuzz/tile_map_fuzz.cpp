// Fuzzes the map and tile checks with whole map entries: the first two bytes give the tile
// entry's size in tiles, the rest is the map. A map the checks accept is read all through, as
// the scroller will, and every tile number it holds must name a tile.
#include <cstddef>
#include <cstdint>

#include "engine/little_endian.h"
#include "engine/tile_map_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint64_t tiles = readLittle16(data);
  const uint8_t* map = data + 2;
  const size_t mapSize = size - 2;
  if (!checkTileMap("f.map", map, mapSize, "f.til", tiles * 256).empty()) return 0;
  const uint64_t cells = static_cast<uint64_t>(readLittle32(map)) * readLittle32(map + 4);
  if (8 + 4 * cells > mapSize) __builtin_trap();
  for (uint64_t i = 0; i < cells; ++i)
    if (readLittle32(map + 8 + 4 * i) >= tiles) __builtin_trap();
  return 0;
}
