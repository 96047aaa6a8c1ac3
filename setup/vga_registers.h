// The kit's access to the VGA in mode 12h: the graphics controller and sequencer registers,
// each set by one 16-bit port write (index in the low byte, value in the high byte), and the
// byte offset of a byte column on a pixel row.
#pragma once
#include <cstdint>

#include "pc/ports.h"

namespace kit {

constexpr uint8_t kSetReset = 0;
constexpr uint8_t kEnableSetReset = 1;
constexpr uint8_t kFunctionSelect = 3;  // bits 3-4: 0 replace, 3 XOR
constexpr uint8_t kReadMapSelect = 4;
constexpr uint8_t kMode = 5;  // bits 0-1: write mode
constexpr uint8_t kBitMask = 8;
constexpr uint8_t kFunctionXor = 3 << 3;
constexpr int kBytesPerRow = 80;

inline void setGraphics(uint8_t index, int value) {
  outpw(0x3CE, static_cast<uint16_t>(index | ((value & 0xFF) << 8)));
}
inline void setMapMask(int planes) { outpw(0x3C4, static_cast<uint16_t>(0x02 | ((planes & 0x0F) << 8))); }

// What every drawing operation leaves behind.
inline void neutral() {
  setGraphics(kEnableSetReset, 0);
  setGraphics(kBitMask, 0xFF);
  setGraphics(kMode, 0);
  setGraphics(kFunctionSelect, 0);
}

// Solid drawing: every plane takes the colour from set/reset, so the CPU's data plays no part.
inline void solidColour(int colour) {
  setGraphics(kSetReset, colour);
  setGraphics(kEnableSetReset, 0x0F);
}

// Offset into the 0xA0000 window. Anything off the top lands past the planes, where the
// window refuses it.
inline uint32_t offsetOf(int column, int y) {
  const int64_t offset = int64_t{y} * kBytesPerRow + column;
  return offset < 0 || offset > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(offset);
}

}  // namespace kit
