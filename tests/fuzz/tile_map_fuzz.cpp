// Fuzzes the map decoder. Byte 0 is the tile entry's tile count; byte 1 chooses whether the rest
// is the map entry as it stands, or a small map made from it (so that maps large enough to pass
// reach the cell checks). A map the decoder accepts is one the scroller can walk: the lookup of
// any point names one of the tiles.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/back_buffer.h"
#include "engine/tile_map.h"
#include "formats/little_endian.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t tileCount = data[0];
  std::vector<uint8_t> entry(data + 2, data + size);
  if (data[1] % 2 && !entry.empty()) {
    // A small map whose cells repeat the rest of the input: mostly tiles 0-31, now and then -1.
    const std::vector<uint8_t> rest = entry;
    const uint32_t width = 20 + rest[0] % 8, height = 1 + rest[rest.size() / 2] % 30;
    const uint32_t cells = width * height - (data[1] % 8 == 1 ? 1 : 0);  // now and then one short
    entry.assign(8 + 4 * cells, 0);
    writeLittle32(entry.data(), width);
    writeLittle32(entry.data() + 4, height);
    for (uint32_t i = 0; i < cells; ++i) {
      const uint8_t b = rest[i % rest.size()];
      writeLittle32(entry.data() + 8 + 4 * i, b == 0xFF ? 0xFFFFFFFF : b % 32);
    }
  }
  MapCells map;
  std::string why;
  if (!decodeMapEntry(entry, tileCount, "fuzz.map", "fuzz.til", map, why)) {
    check(!why.empty());
    return 0;
  }
  check(map.width >= 20 && map.height >= 2);
  check(map.cells.size() == static_cast<size_t>(map.width) * static_cast<size_t>(map.height));
  for (int32_t cell : map.cells) check(cell >= 0 && cell < tileCount);

  tileMap.width = map.width;
  tileMap.height = map.height;
  tileMap.cells = map.cells;
  for (int32_t row : {1, map.height / 2, map.height - 1}) {
    tileMap.row = row;
    for (int32_t line : {0, 7, 15, 207}) {
      scrollLine = line;
      for (int32_t y : {-5000, -17, -1, 0, 100, 199, 319, 5000})
        for (int32_t x : {-1, 0, 17, 319, 320, map.width * 16 - 1, map.width * 16}) {
          const int32_t tile = tileMap.tileAt(x, y);
          check(tile >= 0 && tile < tileCount);
        }
    }
  }
  return 0;
}
