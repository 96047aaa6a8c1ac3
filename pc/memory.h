// The stand-in PC's first megabyte: conventional memory with the BIOS data area, and the
// VGA window at 0xA0000.
#pragma once
#include <cstddef>
#include <cstdint>

// Host pointer for a linear address below 1 MiB, as a DOS extender maps it. In the
// 256-colour modes the 0xA0000 window is plain memory (chain-4). Addresses outside the first
// megabyte give nullptr.
uint8_t* linear(uint32_t address);

// The 0xA0000 window as the CPU reads and writes it through the VGA, for the planar mode 12h
// (in the chain-4 modes they are plain memory accesses). `offset` counts from 0xA0000. Every
// read loads the four latches; every write goes through set/reset, the function select, the
// bit mask and the map mask. Offsets from 0x10000 on lie outside the planes: such a read
// gives 0xFF and loads nothing, such a write is dropped. The 16-bit forms are two byte
// accesses, the low byte first at `offset`.
uint8_t vgaRead(uint32_t offset);
void vgaWrite(uint32_t offset, uint8_t value);
uint16_t vgaRead16(uint32_t offset);
void vgaWrite16(uint32_t offset, uint16_t value);

namespace pc {

constexpr uint32_t kConventionalSize = 0xA0000;
constexpr uint32_t kBiosDataArea = 0x400;

uint8_t biosByte(uint32_t offset);
uint16_t biosWord(uint32_t offset);
uint32_t biosDword(uint32_t offset);
void setBiosByte(uint32_t offset, uint8_t value);
void setBiosWord(uint32_t offset, uint16_t value);
void setBiosDword(uint32_t offset, uint32_t value);

}  // namespace pc
