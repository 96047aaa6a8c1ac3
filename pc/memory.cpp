/*
 * Backs the PC's first 640 KiB with one static array and maps linear addresses onto it or onto the
 * VGA's own window. initMemory clears the array on every power-on but the first. The BIOS
 * accessors read and write little-endian values straight into the same array, so their offsets are
 * absolute addresses, not counted from kBiosDataArea.
 */
#include "pc/memory.h"

#include <array>
#include <cstring>

#include "pc/devices.h"
#include "pc/machine.h"
#include "pc/vga.h"

namespace pc {
namespace {

// Static and zero from the start, so the first power-on has nothing to clear and only the pages
// the program uses are ever touched.
constinit std::array<uint8_t, kConventionalSize> conventionalMemory{};
// False only until the first initMemory, which therefore skips the fill.
bool memoryUsed = false;

std::array<uint8_t, kConventionalSize>& conventional() { return conventionalMemory; }

}  // namespace

void initMemory() {
  if (memoryUsed) conventional().fill(0);
  memoryUsed = true;
}

uint8_t biosByte(uint32_t offset) { return conventional()[offset]; }
uint16_t biosWord(uint32_t offset) {
  // Little-endian: bytes 0x34 then 0x12 give 0x1234.
  return static_cast<uint16_t>(conventional()[offset] | (conventional()[offset + 1] << 8));
}
uint32_t biosDword(uint32_t offset) { return biosWord(offset) | (static_cast<uint32_t>(biosWord(offset + 2)) << 16); }
void setBiosByte(uint32_t offset, uint8_t value) { conventional()[offset] = value; }
void setBiosWord(uint32_t offset, uint16_t value) {
  conventional()[offset] = static_cast<uint8_t>(value);
  conventional()[offset + 1] = static_cast<uint8_t>(value >> 8);
}
void setBiosDword(uint32_t offset, uint32_t value) {
  setBiosWord(offset, static_cast<uint16_t>(value));
  setBiosWord(offset + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace pc

uint8_t* linear(uint32_t address) {
  pc::powerOn();
  // Below 0xA0000 is the array, 0xA0000 to 0xAFFFF the VGA window, anything else nullptr.
  if (address < pc::kConventionalSize) return pc::conventional().data() + address;
  if (address >= 0xA0000 && address < 0xB0000) return pc::vgaWindow(address - 0xA0000);
  return nullptr;
}
