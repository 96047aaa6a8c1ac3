// Register values and default colours the video BIOS loads for each mode.
#pragma once
#include <cstdint>

#include "pc/vga.h"

namespace pc {

struct ModeRegisters {
  uint8_t misc;
  uint8_t sequencer[5];
  uint8_t crtc[0x19];
  uint8_t graphics[9];
  uint8_t attribute[0x15];
};

const ModeRegisters& modeRegisters(VideoMode mode);
// Fills 768 bytes with the mode's default DAC (6-bit components).
void defaultDac(VideoMode mode, uint8_t* rgb);

}  // namespace pc
