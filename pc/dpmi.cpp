#include "pc/dpmi.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "pc/devices.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/options.h"

namespace pc {
namespace {

constexpr uint16_t kErrorNoMemory = 0x0008;
constexpr uint16_t kErrorBadSelector = 0x0009;
constexpr uint32_t kFirstParagraph = kDosArenaStart / 16;
constexpr uint32_t kEndParagraph = kConventionalSize / 16;
constexpr uint16_t kFirstSelector = 0x0100;
constexpr uint16_t kSelectorStep = 8;  // descriptor table entries are 8 bytes apart

struct Block {
  uint32_t segment;
  uint32_t paragraphs;
};

struct Dpmi {
  std::map<uint16_t, Block> blocks;  // by selector
  int calls = 0;
  bool failNext = false;
};

Dpmi& dpmi() {
  static auto* d = new Dpmi;
  return *d;
}

// Free gaps between the blocks, lowest first: first fit takes the first that is large enough.
template <typename Visit>
void forEachGap(Visit visit) {
  std::map<uint32_t, uint32_t> used;  // segment -> paragraphs
  for (const auto& [selector, block] : dpmi().blocks) used[block.segment] = block.paragraphs;
  uint32_t at = kFirstParagraph;
  for (const auto& [segment, paragraphs] : used) {
    if (segment > at && visit(at, segment - at)) return;
    at = segment + paragraphs;
  }
  if (at < kEndParagraph) visit(at, kEndParagraph - at);
}

uint32_t largestGap() {
  uint32_t largest = 0;
  forEachGap([&](uint32_t, uint32_t size) {
    largest = std::max(largest, size);
    return false;
  });
  return largest;
}

void fail(Registers& r, uint16_t error) {
  r.carry = true;
  r.setAx(error);
}

void allocate(Registers& r) {
  // DOS hands out at least one paragraph, so every block has a segment of its own.
  const uint32_t wanted = std::max<uint32_t>(r.bx(), 1);
  uint32_t found = 0;
  forEachGap([&](uint32_t at, uint32_t size) {
    if (size < wanted) return false;
    found = at;
    return true;
  });
  if (!found) {
    fail(r, kErrorNoMemory);
    r.setBx(static_cast<uint16_t>(std::min<uint32_t>(largestGap(), 0xFFFF)));
    return;
  }
  uint16_t selector = kFirstSelector;
  while (dpmi().blocks.count(selector)) selector = static_cast<uint16_t>(selector + kSelectorStep);
  dpmi().blocks[selector] = {found, wanted};
  r.carry = false;
  r.setAx(static_cast<uint16_t>(found));
  r.setDx(selector);
}

void release(Registers& r) {
  if (dpmi().blocks.erase(r.dx()) == 0) {
    fail(r, kErrorBadSelector);
    return;
  }
  r.carry = false;
}

// The 48-byte block of function 0500h. Only the first field means anything to the programs;
// the others read "not available" (all bits set), as hosts without paging report them.
void freeMemoryInformation(Registers& r) {
  if (!r.buffer) {
    fail(r, kErrorNoMemory);
    return;
  }
  uint32_t fields[12];
  std::fill(std::begin(fields), std::end(fields), 0xFFFFFFFFu);
  const uint64_t bytes = uint64_t{hostOptions().dpmiFreeKb} * 1024;
  fields[0] = static_cast<uint32_t>(std::min<uint64_t>(bytes, 0xFFFFFFFFu));
  for (int i = 0; i < 12; ++i)
    for (int b = 0; b < 4; ++b) static_cast<uint8_t*>(r.buffer)[i * 4 + b] = static_cast<uint8_t>(fields[i] >> (8 * b));
  r.carry = false;
}

void dpmiService(Registers& r) {
  Dpmi& d = dpmi();
  ++d.calls;
  if (d.failNext) {
    d.failNext = false;
    fail(r, kErrorNoMemory);
    return;
  }
  switch (r.ax()) {
    case 0x0100:
      allocate(r);
      break;
    case 0x0101:
      release(r);
      break;
    case 0x0500:
      freeMemoryInformation(r);
      break;
    default:
      fail(r, 0x8001);
      break;  // unsupported function
  }
}

}  // namespace

int dpmiCalls() { return dpmi().calls; }
void failNextDpmiCall() { dpmi().failNext = true; }

void initDpmi() {
  dpmi() = Dpmi{};
  setSoftwareInterrupt(0x31, dpmiService);
}

}  // namespace pc
