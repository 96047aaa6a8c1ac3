/*
 * Turns a PCX file held in memory into a pixel buffer and a 6-bit palette, and puts the result on
 * the mode-13h screen. decodePcx checks the size and the header's box, takes the palette from the
 * file's tail and expands the run-length data in between. showPicture loads the archive entry,
 * decodes it and copies the pixels to video memory.
 */
#include "engine/pcx.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/archive.h"
#include "engine/palette.h"
#include "formats/little_endian.h"
#include "pc/memory.h"

namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kPaletteSize = 768;
constexpr int64_t kScreenBytes = 64000;

}  // namespace

bool decodePcx(std::span<const uint8_t> file, PcxPicture& picture, std::string& why) {
  if (file.size() < kHeaderSize + kPaletteSize + 1) {
    why = "a picture needs at least 897 bytes, this one has " + std::to_string(file.size());
    return false;
  }
  std::memcpy(picture.header, file.data(), kHeaderSize);
  picture.width = readLittle16(picture.header + 8) - readLittle16(picture.header + 4) + 1;
  picture.height = readLittle16(picture.header + 10) - readLittle16(picture.header + 6) + 1;
  // Multiplied in 64 bits so that large header values cannot overflow. 320 × 200 is exactly 64000,
  // so that picture fits.
  if (picture.width < 1 || picture.height < 1 || int64_t{picture.width} * picture.height > kScreenBytes) {
    why = "a picture of " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
          " pixels does not fit the screen";
    return false;
  }
  const uint8_t* colours = file.data() + file.size() - kPaletteSize;
  // Converts 8-bit file components to 6-bit DAC values: 255 becomes 63.
  for (size_t i = 0; i < kPaletteSize; ++i) picture.palette[i] = static_cast<uint8_t>(colours[i] >> 2);

  const size_t total = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
  picture.pixels.assign(total, 0);
  const uint8_t* in = file.data() + kHeaderSize;
  const uint8_t* end = colours;  // the palette marker is decoded with the data, as it always was
  size_t out = 0;
  while (out < total && in < end) {
    const uint8_t b = *in++;
    // A byte from 0xC0 up is a count in its low 6 bits, followed by the value: C5 07 gives five
    // pixels of 7. A run is cut at the picture's end.
    if (b < 0xC0) {
      picture.pixels[out++] = b;
      continue;
    }
    if (in == end) break;  // a count with no value after it
    const uint8_t value = *in++;
    const size_t run = std::min<size_t>(b & 0x3F, total - out);
    std::fill_n(picture.pixels.begin() + static_cast<ptrdiff_t>(out), run, value);
    out += run;
  }
  return true;
}

void showPicture(PcxPicture& picture, const char* name) {
  std::vector<uint8_t> file;
  if (!readWholeArchiveEntry(name, file)) return;
  std::string why;
  if (!decodePcx(file, picture, why)) {
    std::fprintf(stderr, "%s: %s\n", name, why.c_str());
    return;
  }
  // Goes black first, so the new pixels never appear in the old colours.
  palette.fillColorRange(0, 256, 0, 0, 0);
  uint8_t* screen = linear(0xA0000);
  std::copy(picture.pixels.begin(), picture.pixels.end(), screen);
  std::fill(screen + picture.pixels.size(), screen + kScreenBytes, uint8_t{0});
  palette.setColors(picture.palette);
  picture.pixels = {};
}
