// Blocks of DOS conventional memory, allocated through DPMI and remembered so that a block can
// be released by its address. Callers use the address as an ordinary pointer through `linear`.
#pragma once
#include <cstddef>
#include <cstdint>

struct DosBlock {
  uint32_t segment;   // real-mode segment; the block's linear address is segment × 16
  uint32_t selector;  // the protected-mode selector DPMI gave with it; 0 marks a free entry
};

constexpr int kDosBlocks = 256;
extern DosBlock dosBlocks[kDosBlocks];

// The block's linear address, or 0 when the table is full, the size does not fit DPMI's 16-bit
// paragraph count, or DPMI refuses: the caller then takes heap memory instead.
uint32_t allocDosMemory(size_t bytes);
// Releases the block at `address`; nothing when no block in use starts there.
void freeDosMemory(uint32_t address);
// The first entry in use with that segment, or -1.
int32_t findDosBlock(uint32_t segment);
// The first free entry, or -1.
int32_t findFreeDosSlot();

// The size in bytes of the largest free memory block (DPMI function 0500h, the first field of
// its 48-byte information block); 0 when DPMI refuses.
uint32_t queryFreeMemory();
