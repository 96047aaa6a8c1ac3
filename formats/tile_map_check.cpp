/*
 * Checks a stage's map and tile entries before the scroller reads them, and returns the first
 * fault as a message, or an empty string when there is none. checkTileMap checks the tile entry's
 * size first, then the 8-byte header, the smallest width and height, and whether the cells fit
 * inside the entry. Last, it checks each cell's tile number against the tile count.
 * checkTileLayers runs checkTileMap on both layers with one tile entry, then compares their
 * headers.
 */
#include "formats/tile_map_check.h"

#include "formats/little_endian.h"

std::string checkTileMap(const std::string& mapName, const uint8_t* map, uint64_t mapSize, const std::string& tilesName,
                         uint64_t tilesSize) {
  // Checking this first keeps tileCount at 1 or more below, so tileCount - 1 in the message cannot
  // wrap around.
  if (tilesSize < kTileBytes)
    return tilesName + " holds " + std::to_string(tilesSize) + " bytes, less than one tile of 256";
  if (mapSize < 8) return mapName + " holds " + std::to_string(mapSize) + " bytes, less than its 8-byte header";
  // The header words are read unsigned and then cast, so a word with its top bit set becomes
  // negative and fails the width or height check.
  const auto width = static_cast<int32_t>(readLittle32(map));
  const auto height = static_cast<int32_t>(readLittle32(map + 4));
  if (width < kMinMapWidth) return mapName + " is " + std::to_string(width) + " tiles wide; a map is at least 20 wide";
  if (height < kMinMapHeight) return mapName + " is " + std::to_string(height) + " rows high; a map is at least 2 high";
  // Both are positive int32, so the product and the header fit in 64 bits.
  const uint64_t cells = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  // For example, 20 × 2 tiles give 40 cells, which need 8 + 160 = 168 bytes.
  if (8 + 4 * cells > mapSize)
    return mapName + " holds " + std::to_string(mapSize) + " bytes, but " + std::to_string(width) + " x " +
           std::to_string(height) + " tiles need " + std::to_string(8 + 4 * cells);
  // Whole tiles only: 600 bytes give 2 tiles, so the valid tile numbers are 0 and 1 and the last
  // 88 bytes are ignored.
  const uint64_t tileCount = tilesSize / kTileBytes;
  for (uint64_t i = 0; i < cells; ++i) {
    const auto tile = static_cast<int32_t>(readLittle32(map + 8 + 4 * i));
    if (tile < 0 || static_cast<uint64_t>(tile) >= tileCount)
      return mapName + ": row " + std::to_string(i / static_cast<uint64_t>(width)) + ", column " +
             std::to_string(i % static_cast<uint64_t>(width)) + " holds tile " + std::to_string(tile) + ", but " +
             tilesName + " holds tiles 0 to " + std::to_string(tileCount - 1);
  }
  return {};
}

std::string checkTileLayers(const std::string& mainName, const uint8_t* main, uint64_t mainSize,
                            const std::string& upperName, const uint8_t* upper, uint64_t upperSize,
                            const std::string& tilesName, uint64_t tilesSize) {
  std::string why = checkTileMap(mainName, main, mainSize, tilesName, tilesSize);
  // The upper map is checked only once the main map has passed, so only the first fault is
  // reported.
  if (why.empty()) why = checkTileMap(upperName, upper, upperSize, tilesName, tilesSize);
  if (!why.empty()) return why;
  const auto size = [](const uint8_t* map) {
    return std::to_string(static_cast<int32_t>(readLittle32(map))) + " x " +
           std::to_string(static_cast<int32_t>(readLittle32(map + 4)));
  };
  // Both maps have passed checkTileMap, so each holds at least its 8 header bytes and these reads
  // stay inside them.
  if (readLittle32(main) != readLittle32(upper) || readLittle32(main + 4) != readLittle32(upper + 4))
    return upperName + " is " + size(upper) + " tiles, but " + mainName + " is " + size(main) +
           "; the two layers must be the same size";
  return {};
}
