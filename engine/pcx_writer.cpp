/*
 * Builds PCX files in memory and writes each out in one step. savePcx checks the size, takes the
 * shown palette raised to 8 bits, and hands the pixels and colours to encodePcx. saveScreenshot
 * first widens the 256-pixel-wide screen into a 320-pixel picture and then saves it the same way.
 */
#include "engine/pcx_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/palette.h"
#include "formats/pcx_encode.h"
#include "pc/files.h"
#include "pc/memory.h"

namespace {

// The header keeps width − 1 and the width itself in 16-bit fields.
constexpr int kLargestSide = 65535;

constexpr int kScreenshotWidth = 320;
constexpr int kScreenshotHeight = 200;
constexpr int kScreenWidth = 256;
// (320 − 256) / 2 = 32, the first picture column the screen lands in.
constexpr int kScreenLeft = (kScreenshotWidth - kScreenWidth) / 2;

}  // namespace

void writePcxHeader(std::vector<uint8_t>& out, int colours, int width, int height) {
  const auto header = pcxHeader(colours, width, height);
  out.insert(out.end(), header.begin(), header.end());
}

void writePcxLine(std::vector<uint8_t>& out, const uint8_t* pixels, size_t length) {
  encodePcxLine(pixels, length, out);
}

void writePcxPalette(std::vector<uint8_t>& out, const uint8_t* rgb) {
  out.push_back(12);
  out.insert(out.end(), rgb, rgb + 768);
}

bool savePcx(const std::string& name, const uint8_t* pixels, int width, int height) {
  if (width < 1 || width > kLargestSide || height < 1 || height > kLargestSide) {
    std::fprintf(stderr, "%s is not saved: a PCX picture holds 1 to %d pixels each way, not %d x %d\n", name.c_str(),
                 kLargestSide, width, height);
    return false;
  }
  // Shifting the 0-63 components left by two gives 0-252, so the brightest component is saved as
  // 252.
  uint8_t colours[768];
  palette.getColors(colours);
  for (uint8_t& c : colours) c = static_cast<uint8_t>(c << 2);  // 6-bit DAC values to 8 bits

  // The header for 256 colours, each row as a line, the palette block: the one layout the data
  // tools write too.
  if (const int error = pc::saveFileAtomically(name, encodePcx(pixels, width, height, colours)); error != 0) {
    std::fprintf(stderr, "%s could not be saved: %s\n", name.c_str(), pc::fileErrorText(error).c_str());
    return false;
  }
  return true;
}

bool saveScreenshot(const std::string& name) {
  std::vector<uint8_t> picture(static_cast<size_t>(kScreenshotWidth) * kScreenshotHeight, 0);
  const uint8_t* screen = linear(0xA0000);
  for (int y = 0; y < kScreenshotHeight; ++y)
    std::copy_n(screen + y * kScreenWidth, kScreenWidth, picture.begin() + y * kScreenshotWidth + kScreenLeft);
  return savePcx(name, picture.data(), kScreenshotWidth, kScreenshotHeight);
}
