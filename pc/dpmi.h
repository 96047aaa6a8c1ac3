// The DOS extender's DPMI services (INT 31h) as the programs use them: DOS memory blocks below
// 0xA0000 (functions 0100h and 0101h) and the free-memory figure (0500h).
#pragma once
#include <cstdint>

namespace pc {

// Conventional memory below this line holds the interrupt table, the BIOS data area and DOS
// itself; blocks are handed out from here up to 0xA0000.
constexpr uint32_t kDosArenaStart = 0x10000;

// Test hooks: how many INT 31h calls were made since power-on, and a switch that makes the
// next call report failure (carry set, AX = 0008h) whatever it asks for.
int dpmiCalls();
void failNextDpmiCall();

}  // namespace pc
