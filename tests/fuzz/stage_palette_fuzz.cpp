// The stage palette's reader on any entry: short, long or with the top bits of its components
// set, every colour of the three palettes it makes is a VGA component (0-63), the brighter one
// never darker than the plain one.
#include <cstdint>
#include <vector>

#include "engine/stage_flow.h"
#include "tests/fuzz/fuzz_archive.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!openFuzzArchive({{"stage.pal", std::vector<uint8_t>(data, data + size), "fuzz"}})) return 0;
  check(readStagePalette("stage.pal"));
  for (int i = 0; i < 768; ++i) {
    check(stagePalettes[0][i] <= 63 && stagePalettes[1][i] <= 63 && stagePalettes[2][i] <= 63);
    check(stagePalettes[1][i] >= stagePalettes[0][i] && stagePalettes[2][i] <= stagePalettes[0][i]);
  }
  closeArchive();
  return 0;
}
