// Fuzzes the PCX decoder with whole files.
#include <cstddef>
#include <cstdint>

#include "engine/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PcxPicture picture;
  std::string why;
  // An accepted picture must have at least one pixel, exactly width times height of them, and at
  // most 64000; a refused file is not checked further.
  if (decodePcx({data, size}, picture, why)) {
    if (picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) ||
        picture.pixels.size() > 64000)
      __builtin_trap();
    // Every palette component must come back within 0-63.
    for (uint8_t c : picture.palette)
      if (c > 63) __builtin_trap();
  }
  return 0;
}
