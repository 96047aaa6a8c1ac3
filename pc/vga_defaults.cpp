#include "pc/vga_defaults.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

constexpr ModeRegisters kMode13{0x63,
                                {0x03, 0x01, 0x0F, 0x00, 0x0E},
                                {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF},
                                {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF},
                                {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
                                 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x41, 0x00, 0x0F, 0x00, 0x00}};

constexpr ModeRegisters kMode12{0xE3,
                                {0x03, 0x01, 0x0F, 0x00, 0x06},
                                {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0x00, 0xEA, 0x8C, 0xDF, 0x28, 0x00, 0xE7, 0x04, 0xE3, 0xFF},
                                {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF},
                                {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
                                 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x01, 0x00, 0x0F, 0x00, 0x00}};

constexpr ModeRegisters kMode03{0x67,
                                {0x03, 0x00, 0x03, 0x00, 0x02},
                                {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
                                 0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
                                {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF},
                                {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
                                 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x0C, 0x00, 0x0F, 0x08, 0x00}};

// The 64 EGA colours: bits 0-2 are the strong blue, green, red, bits 3-5 the weak ones.
void egaColour(int i, uint8_t* rgb) {
  const auto component = [i](int strong, int weak) {
    return static_cast<uint8_t>(((i >> strong) & 1) * 42 + ((i >> weak) & 1) * 21);
  };
  rgb[0] = component(2, 5);
  rgb[1] = component(1, 4);
  rgb[2] = component(0, 3);
}

// The 16 text colours as the attribute controller maps them (brown is 14h, not 06h).
constexpr uint8_t kStandard16[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// Our 256-colour default: the 16 standard colours, a 16-step grey ramp, then 24 hues at
// three saturations and three intensities, the last eight black.
void defaultDac256(uint8_t* rgb) {
  std::memset(rgb, 0, 768);
  for (int i = 0; i < 16; ++i) egaColour(kStandard16[i], rgb + i * 3);
  static constexpr uint8_t kGrey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) std::fill_n(rgb + (16 + i) * 3, 3, kGrey[i]);
  static constexpr int kIntensity[3] = {63, 28, 16};
  static constexpr int kFloor[3][3] = {{0, 31, 45}, {0, 14, 20}, {0, 8, 11}};
  int index = 32;
  for (int level = 0; level < 3; ++level) {
    for (int saturation = 0; saturation < 3; ++saturation) {
      const int hi = kIntensity[level];
      const int lo = kFloor[level][saturation];
      for (int hue = 0; hue < 24; ++hue) {
        // Walk the colour wheel: blue, magenta, red, yellow, green, cyan, six steps each.
        const int segment = hue / 4;
        const int step = hue % 4;
        const int up = lo + (hi - lo) * step / 4;
        const int down = hi - (hi - lo) * step / 4;
        int r = lo, g = lo, b = lo;
        switch (segment) {
          case 0:
            b = hi;
            r = up;
            break;
          case 1:
            r = hi;
            b = down;
            break;
          case 2:
            r = hi;
            g = up;
            break;
          case 3:
            g = hi;
            r = down;
            break;
          case 4:
            g = hi;
            b = up;
            break;
          default:
            b = hi;
            g = down;
            break;
        }
        uint8_t* e = rgb + index * 3;
        e[0] = static_cast<uint8_t>(r);
        e[1] = static_cast<uint8_t>(g);
        e[2] = static_cast<uint8_t>(b);
        ++index;
      }
    }
  }
}

}  // namespace

const ModeRegisters& modeRegisters(VideoMode mode) {
  switch (mode) {
    case VideoMode::Chain13:
      return kMode13;
    case VideoMode::Planar12:
      return kMode12;
    default:
      return kMode03;
  }
}

void defaultDac(VideoMode mode, uint8_t* rgb) {
  if (mode == VideoMode::Chain13) {
    defaultDac256(rgb);
    return;
  }
  // Text mode and mode 12h: the 64 EGA colours in entries 0-63, which the attribute
  // controller's default map turns into the 16 standard colours; the rest black.
  std::memset(rgb, 0, 768);
  for (int i = 0; i < 64; ++i) egaColour(i, rgb + i * 3);
}

}  // namespace pc
