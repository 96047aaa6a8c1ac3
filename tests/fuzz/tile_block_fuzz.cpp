// The tile graphics' reader on any entry: it takes whole tiles only, says why when it takes
// none, and every byte of the block it keeps is readable.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tile_map.h"
#include "formats/tile_map_check.h"
#include "tests/fuzz/fuzz_archive.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!openFuzzArchive({{"stage.til", std::vector<uint8_t>(data, data + size), "fuzz"}})) return 0;
  TileBlock block;
  std::string why;
  if (block.read("stage.til", why)) {
    check(block.tileCount() >= 1 && static_cast<size_t>(block.tileCount()) * size_t{kTileBytes} <= size);
    uint32_t sum = 0;
    for (size_t i = 0; i < static_cast<size_t>(block.tileCount()) * size_t{kTileBytes}; ++i) sum += block.bytes()[i];
    check(sum <= 255u * size);
  } else {
    check(!why.empty() && block.tileCount() == 0);
  }
  block.release();
  closeArchive();
  return 0;
}
