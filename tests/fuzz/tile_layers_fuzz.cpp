// Fuzzes the two-layer map check. Byte 0 is the tile entry's tile count, byte 1 where the rest
// divides into the main and the upper map entry; byte 2 chooses whether each stands as it is or
// becomes a small map made from it (so that maps large enough to pass reach the cell checks and
// the size comparison), the upper one now and then a row short or a column wide. Layers the
// check accepts are ones the scroller can walk: both decode to one size, and every line of every
// row of either layer goes into a ring without reading outside the cells or the tiles.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/back_buffer.h"
#include "engine/tile_map.h"
#include "formats/little_endian.h"
#include "formats/tile_map_check.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

// A small map whose cells repeat `rest`: mostly tiles 0-31, now and then -1.
std::vector<uint8_t> smallMap(const std::vector<uint8_t>& rest, uint32_t width, uint32_t height) {
  std::vector<uint8_t> entry(8 + 4 * size_t{width} * height, 0);
  writeLittle32(entry.data(), width);
  writeLittle32(entry.data() + 4, height);
  for (uint32_t i = 0; i < width * height; ++i) {
    const uint8_t b = rest.empty() ? 0 : rest[i % rest.size()];
    writeLittle32(entry.data() + 8 + 4 * i, b == 0xFF ? 0xFFFFFFFF : b % 32);
  }
  return entry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int32_t tileCount = data[0];
  const std::vector<uint8_t> rest(data + 3, data + size);
  const size_t split = rest.size() * data[1] / 256;
  std::vector<uint8_t> main(rest.begin(), rest.begin() + static_cast<ptrdiff_t>(split));
  std::vector<uint8_t> upper(rest.begin() + static_cast<ptrdiff_t>(split), rest.end());
  if (data[2] % 2 && !rest.empty()) {
    const uint32_t width = 20 + rest[0] % 3, height = 2 + rest[rest.size() / 2] % 20;
    main = smallMap(main, width, height);
    const uint32_t shape = data[2] / 2 % 8;
    upper = smallMap(upper, width + (shape == 1 ? 1 : 0), height - (shape == 2 ? 1 : 0));
  }
  const uint64_t tileBytes = uint64_t(tileCount) * kTileBytes;
  const std::string why = checkTileLayers("fuzz.map", main.data(), main.size(), "fuzzup.map", upper.data(),
                                          upper.size(), "fuzz.til", tileBytes);
  MapCells ground, top;
  std::string decoded;
  const bool groundOk = decodeMapEntry(main, tileCount, "fuzz.map", "fuzz.til", ground, decoded);
  const bool upperOk = decodeMapEntry(upper, tileCount, "fuzzup.map", "fuzz.til", top, decoded);
  if (!why.empty()) {
    check(!groundOk || !upperOk || ground.width != top.width || ground.height != top.height);
    return 0;
  }
  check(groundOk && upperOk && ground.width == top.width && ground.height == top.height);

  const std::vector<uint8_t> tiles(static_cast<size_t>(tileBytes), 7);
  std::vector<uint8_t> ring(size_t{kRingHalf} * 2 * kMapColumnsShown * kTileSize);
  for (const MapCells* layer : {&ground, &top}) {
    const TileLayer walked{layer->cells.data(), layer->width, tiles.data()};
    for (int32_t row = 0; row < layer->height; ++row)
      for (int32_t line = 0; line < kTileSize; ++line)
        writeTileLine(walked, row, line, {ring.data(), kMapColumnsShown * kTileSize},
                      (row * kTileSize + line) % kRingHalf);
  }
  return 0;
}
