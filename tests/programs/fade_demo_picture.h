// The fade demo's picture and colours, shared with its test so both compute them the same way.
#pragma once
#include <cstdint>

namespace fade_demo {

constexpr int kWidth = 256;
constexpr int kHeight = 200;
constexpr int kHoldTicks = 280;  // half a second of the faded-in picture before cycling
constexpr int kCycleFrames = 60;
constexpr int kCycleFirst = 224;
constexpr int kCycleCount = 32;

// Eight bands of 25 lines, each 32 colours of 8 pixels, so every index shows; a thin
// diagonal makes a wrong line pitch visible as a broken line.
inline uint8_t pixel(int x, int y) {
  if ((x + y * 2) % 97 == 0) return 255;
  return static_cast<uint8_t>((y / 25) * 32 + x / 8);
}

inline void paint(uint8_t* screen) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) screen[y * kWidth + x] = pixel(x, y);
}

// Every entry distinct: hue by the low five bits, brightness by the band.
inline void targetPalette(uint8_t* rgb) {
  for (int i = 0; i < 256; ++i) {
    const int band = i / 32;
    const int step = i % 32;
    rgb[i * 3] = static_cast<uint8_t>((step * 2 + band * 3) % 64);
    rgb[i * 3 + 1] = static_cast<uint8_t>((band * 8 + step / 4) % 64);
    rgb[i * 3 + 2] = static_cast<uint8_t>(63 - step * 2);
  }
}

}  // namespace fade_demo
