/*
 * Reads a tile map into a TileLayer and turns screen lines into map lines for the ground and the
 * upper layer, with each tile 16 × 16 bytes.
 */
#include "tools/art/kit/two_layers.h"

#include <cstddef>

#include "formats/little_endian.h"

namespace {
constexpr int kTile = 16;
}  // namespace

uint8_t TileLayer::pixel(const std::vector<uint8_t>& tiles, int line, int x) const {
  const int row = line / kTile, tileLine = line % kTile;
  const int32_t tile = cells[static_cast<size_t>(row * width + x / kTile)];
  return tiles[static_cast<size_t>(tile) * 256 + static_cast<size_t>(tileLine * kTile + x % kTile)];
}

TileLayer readTileLayer(const std::vector<uint8_t>& bytes) {
  TileLayer layer;
  layer.width = static_cast<int>(readLittle32(bytes.data()));
  layer.height = static_cast<int>(readLittle32(bytes.data() + 4));
  for (int i = 0; i < layer.width * layer.height; ++i)
    layer.cells.push_back(static_cast<int32_t>(readLittle32(bytes.data() + 8 + 4 * i)));
  return layer;
}

int groundLine(const TileLayer& ground, int progress, int y) {
  int line = ground.height * kTile - 8 - progress + y;
  const int period = (ground.height - 1) * kTile;
  while (line < kTile) line += period;
  return line;
}

int upperLineAfter(const TileLayer& upper, int upperLines, int y) {
  int line = upper.height * kTile - 16 - upperLines + y;
  if (line < 0) line = ((line % kTile) + kTile) % kTile;
  return line;
}

int upperLine(const TileLayer& upper, int progress, int y) { return upperLineAfter(upper, 2 * progress - 200, y); }
