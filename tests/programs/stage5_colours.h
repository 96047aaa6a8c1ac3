// What a picture of stage 5 shows, told by "pelk.pal": the grounds take entries 28-31 and
// 128-255, the sprites the rest; a shadow turns the ground under it two entries darker. For the
// tests that look at stage 5's screenshots, headless and in the window.
#pragma once
#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "pc/vga.h"
#include "tests/programs/png_read.h"

class Stage5Colours {
 public:
  // From the 768 bytes of the palette file.
  explicit Stage5Colours(const std::vector<uint8_t>& dac) {
    for (int i = 0; i < 256 && dac.size() == 768; ++i) {
      const size_t at = static_cast<size_t>(3 * i);
      rgb_[i] = uint32_t{pc::dacTo8(dac[at])} << 16 | uint32_t{pc::dacTo8(dac[at + 1])} << 8 | pc::dacTo8(dac[at + 2]);
      if (ground(i)) groundColours_.insert(rgb_[i]);
    }
  }
  bool isGround(uint32_t p) const { return groundColours_.count(p) != 0; }
  // A ground colour, then the colour two entries darker, at the same place of the ground.
  bool darkened(uint32_t before, uint32_t after) const {
    for (int i = 0; i + 2 < 256; ++i)
      if (ground(i) && rgb_[i] == before && rgb_[i + 2] == after) return true;
    return false;
  }
  // The pixels in the box (right and bottom edges excluded, clipped to the picture) in a
  // sprite's colours.
  int spritePixels(const RgbImage& image, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y)
      for (int x = std::max(left, 0); x < std::min(right, image.width); ++x)
        n += !isGround(image.rgb[static_cast<size_t>(y * image.width + x)]);
    return n;
  }

 private:
  static bool ground(int i) { return (i >= 28 && i < 32) || i >= 128; }
  uint32_t rgb_[256] = {};
  std::set<uint32_t> groundColours_;
};
