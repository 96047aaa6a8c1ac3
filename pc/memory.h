// The stand-in PC's first megabyte: conventional memory with the BIOS data area, and the
// VGA window at 0xA0000.
#pragma once
#include <cstddef>
#include <cstdint>

// Host pointer for a linear address below 1 MiB, as a DOS extender maps it. In the
// 256-colour modes the 0xA0000 window is plain memory (chain-4). Addresses outside the first
// megabyte give nullptr.
uint8_t* linear(uint32_t address);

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
