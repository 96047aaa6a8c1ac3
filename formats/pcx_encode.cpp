/*
 * Builds PCX files. pcxHeader fills the fixed 128-byte header, and encodePcxLine run-length
 * encodes one row. encodePcx joins a 256-colour header, each row in turn and the trailing palette
 * block.
 */
#include "formats/pcx_encode.h"

#include "formats/little_endian.h"

namespace {

void putWord(std::array<uint8_t, 128>& header, int offset, int value) {
  writeLittle16(header.data() + offset, static_cast<uint16_t>(value));
}

int planesFor(int colours) {
  switch (colours) {
    case 1:
    case 2:
      return 1;
    case 4:
      return 2;
    case 8:
      return 3;
    case 16:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

std::array<uint8_t, 128> pcxHeader(int colours, int width, int height) {
  std::array<uint8_t, 128> header{};
  const bool bytePixels = colours == 256;
  const bool wordPixels = colours == 32768;
  header[0] = 10;  // ZSoft
  header[1] = 5;   // version
  header[2] = 1;   // run-length encoded
  // Bits per pixel: 8 for 256 colours, 16 for 32768, and otherwise 1, with planes making up the
  // colours.
  header[3] = bytePixels ? 8 : wordPixels ? 16 : 1;
  putWord(header, 8, width - 1);
  putWord(header, 10, height - 1);
  putWord(header, 12, width);
  putWord(header, 14, height);
  header[65] = static_cast<uint8_t>(bytePixels || wordPixels ? 1 : planesFor(colours));
  // Bytes per line per plane: at 1 bit, width 13 gives (13 + 7) / 8 = 2.
  putWord(header, 66, bytePixels ? width : wordPixels ? 2 * width : (width + 7) / 8);
  putWord(header, 68, 2);
  return header;
}

void encodePcxLine(const uint8_t* pixels, size_t length, std::vector<uint8_t>& out) {
  size_t i = 0;
  while (i < length) {
    const uint8_t v = pixels[i];
    size_t run = 1;
    while (i + run < length && run < 63 && pixels[i + run] == v) ++run;
    if (run > 1) {
      out.push_back(static_cast<uint8_t>(0xC0 + run));
      out.push_back(v);
    } else if (v >= 0xC0) {
      out.push_back(0xC1);
      out.push_back(v);
    } else {
      out.push_back(v);
    }
    i += run;
  }
}

std::vector<uint8_t> encodePcx(const uint8_t* pixels, int width, int height, const uint8_t* palette) {
  const auto header = pcxHeader(256, width, height);
  std::vector<uint8_t> out(header.begin(), header.end());
  for (int y = 0; y < height; ++y)
    encodePcxLine(pixels + static_cast<size_t>(y) * static_cast<size_t>(width), static_cast<size_t>(width), out);
  out.push_back(12);
  out.insert(out.end(), palette, palette + 768);
  return out;
}
