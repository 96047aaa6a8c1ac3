#include "engine/dos_memory.h"

#include "formats/little_endian.h"
#include "pc/interrupts.h"

DosBlock dosBlocks[kDosBlocks];

namespace {
constexpr int kDpmi = 0x31;
constexpr uint64_t kMostParagraphs = 0xFFFF;  // BX holds the count
}  // namespace

uint32_t allocDosMemory(size_t bytes) {
  const int32_t slot = findFreeDosSlot();
  if (slot < 0) return 0;
  const uint64_t paragraphs = uint64_t{bytes} / 16 + (bytes % 16 != 0);  // (bytes + 15) / 16 without wrapping
  if (paragraphs > kMostParagraphs) return 0;
  Registers r;
  r.eax = 0x0100;
  r.ebx = static_cast<uint32_t>(paragraphs);
  callInterrupt(kDpmi, r);
  if (r.carry) return 0;
  dosBlocks[slot] = {r.ax(), r.dx()};
  return uint32_t{r.ax()} * 16;
}

void freeDosMemory(uint32_t address) {
  const int32_t slot = findDosBlock((address / 16) & 0xFFFF);
  if (slot < 0) return;
  Registers r;
  r.eax = 0x0101;
  r.edx = dosBlocks[slot].selector;
  callInterrupt(kDpmi, r);
  dosBlocks[slot].selector = 0;
}

int32_t findDosBlock(uint32_t segment) {
  // Only entries in use: a released entry keeps its segment, and a stale second release must
  // not free the live block that now has the same one.
  for (int32_t i = 0; i < kDosBlocks; ++i)
    if (dosBlocks[i].selector != 0 && dosBlocks[i].segment == segment) return i;
  return -1;
}

int32_t findFreeDosSlot() {
  for (int32_t i = 0; i < kDosBlocks; ++i)
    if (dosBlocks[i].selector == 0) return i;
  return -1;
}

uint32_t queryFreeMemory() {
  uint8_t information[48] = {};
  Registers r;
  r.eax = 0x0500;
  r.buffer = information;
  callInterrupt(kDpmi, r);
  return r.carry ? 0 : readLittle32(information);
}
