/*
 * Sets up the BIOS at power-on: video services on INT 10h, the timer tick count at 0x46C, and a
 * table of each vector's power-on handler. initBios must run before the table is read. The table
 * is refilled on every power-on, and registering a handler both records it and installs it on the
 * vector.
 */
#include "pc/bios.h"

#include <array>
#include <cstring>

#include "pc/devices.h"
#include "pc/dos.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/options.h"
#include "pc/ports.h"
#include "pc/trace.h"
#include "pc/vga.h"

namespace pc {
namespace {

constexpr uint32_t kTicksPerDay = 0x1800B0;

// Never destroyed. Any int vector is masked into these 256 entries by the callers.
std::array<InterruptHandler, 256>& powerOnVectors() {
  static auto* v = new std::array<InterruptHandler, 256>{};
  return *v;
}

void setMode(uint8_t mode) {
  VideoMode chosen;
  // The top bit of the mode number is dropped before the choice and before the number is stored at
  // 0x449.
  switch (mode & 0x7F) {
    case 0x13:
      chosen = VideoMode::Chain13;
      break;
    case 0x12:
      chosen = VideoMode::Planar12;
      break;
    case 0x03:
      chosen = VideoMode::Text03;
      break;
    default:
      // An unsupported mode leaves the VGA, the BIOS byte and the host untouched; it is only
      // traced.
      if (tracing()) traceLine("video mode " + std::to_string(mode & 0x7F) + " not supported");
      return;
  }
  // The VGA changes first, so the host and the display below both read the new mode's
  // vgaGraphics().
  vgaSetMode(chosen);
  setBiosByte(kBiosVideoMode, static_cast<uint8_t>(mode & 0x7F));
  if (tracing()) {
    static const char* const kHex = "0123456789ABCDEF";
    traceLine(std::string("mode ") + kHex[(mode >> 4) & 7] + kHex[mode & 15] + "h");
  }
  host().modeSet(vgaGraphics());
  displayModeChanged();
}

void videoBios(Registers& r) {
  switch (r.ah()) {
    case 0x00:
      setMode(r.al());
      break;
    case 0x0F:
      // AH is the column count (80) and AL is the stored mode.
      r.setAx(static_cast<uint16_t>((80 << 8) | biosByte(kBiosVideoMode)));
      // Clears BH, bits 8 to 15 of EBX.
      r.ebx &= 0xFFFF00FFu;
      break;
    case 0x10:
      if (r.al() == 0x17 && r.buffer) {  // read a block of DAC entries
        auto* out = static_cast<uint8_t*>(r.buffer);
        const int first = r.bx();
        // Reads CX entries of 3 bytes each from BX on. The index wraps at 256, so BX=0xFF with
        // CX=2 reads entries 0xFF then 0x00.
        for (int i = 0; i < r.cx(); ++i) std::memcpy(out + i * 3, dac() + ((first + i) & 0xFF) * 3, 3);
      } else if (r.al() == 0x12 && r.buffer) {  // write a block of DAC entries
        const auto* in = static_cast<const uint8_t*>(r.buffer);
        for (int i = 0; i < r.cx(); ++i) setDacEntry(r.bx() + i, in[i * 3], in[i * 3 + 1], in[i * 3 + 2]);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void biosTimerHandler() {
  uint32_t ticks = biosDword(kBiosTimerTicks) + 1;
  // On reaching kTicksPerDay the count restarts at 0, and the byte at 0x470 is set to 1.
  if (ticks >= kTicksPerDay) {
    ticks = 0;
    setBiosByte(0x470, 1);
  }
  setBiosDword(kBiosTimerTicks, ticks);
  outp(0x20, 0x20);
}

InterruptHandler powerOnVector(int vector) { return powerOnVectors()[static_cast<size_t>(vector & 0xFF)]; }

void registerPowerOnVector(int vector, InterruptHandler handler) {
  powerOnVectors()[static_cast<size_t>(vector & 0xFF)] = handler;
  setVector(vector, handler);
}

void initBios() {
  setBiosWord(kBiosKeyboardHead, 0x1E);
  setBiosWord(kBiosKeyboardTail, 0x1E);
  // 0x1E and 0x3E are the offsets that bound the ring at 0x41E. Head equal to tail above means the
  // ring starts empty.
  setBiosWord(0x480, 0x1E);
  setBiosWord(0x482, 0x3E);
  setBiosByte(kBiosVideoMode, 0x03);
  // The tick count starts from the time of day, as the BIOS reads it from the clock chip.
  const int64_t seconds = dosTime() % 86400;
  // Noon, 43200 seconds, starts the count at half of kTicksPerDay.
  setBiosDword(kBiosTimerTicks, static_cast<uint32_t>(seconds * kTicksPerDay / 86400));
  setSoftwareInterrupt(0x10, videoBios);
  // Cleared before registering, so no handler from an earlier power-on stays in the table.
  powerOnVectors().fill(nullptr);
  registerPowerOnVector(0x08, biosTimerHandler);
}

}  // namespace pc
