// The checks a stage's map and tile entries pass before the scroller may use them. A map
// narrower than the 20 columns a line is drawn from, a map of one row (whose loop back from row
// 1 would never end), a map shorter than its own header says, too few tile bytes or a tile
// number outside the tiles would read outside the loaded data. The loader and the build's map
// generator both use this, so bad data fails the build, not the game.
#pragma once
#include <cstdint>
#include <string>

// The ".map" entry is a 32-bit width and height, then width × height 32-bit tile numbers, row 0
// first (little-endian); the ".til" entry holds 256 bytes a tile. Returns an empty string when
// both may be used, else a message naming the entry and, for a bad tile number, the first row
// and column that holds one.
std::string checkTileMap(const std::string& mapName, const uint8_t* map, uint64_t mapSize, const std::string& tilesName,
                         uint64_t tilesSize);

// The two layers of a two-layer playfield, one tile entry for both: each map passes
// checkTileMap, and the upper map has exactly the main map's width and height (the scroller
// walks both with one row count, so a smaller upper map would be read past its cells). Empty
// when all three may be used, else the first fault found.
std::string checkTileLayers(const std::string& mainName, const uint8_t* main, uint64_t mainSize,
                            const std::string& upperName, const uint8_t* upper, uint64_t upperSize,
                            const std::string& tilesName, uint64_t tilesSize);

// Tiles are 16 × 16 bytes; the smallest map the scroller draws from is 20 tiles wide (a line is
// drawn from 20 columns) and 2 rows high (one row to show and the row 0 the loop skips).
constexpr int32_t kTileSize = 16;
constexpr int32_t kTileBytes = kTileSize * kTileSize;
constexpr int32_t kMinMapWidth = 20;
constexpr int32_t kMinMapHeight = 2;
