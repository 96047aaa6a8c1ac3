// DOS memory blocks on the stand-in's DPMI: sizes, the 256-entry table and releases.
#include "engine/dos_memory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pc/dpmi.h"
#include "pc/machine.h"
#include "pc/memory.h"

namespace {

class DosMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::resetForTest();
    std::memset(dosBlocks, 0, sizeof dosBlocks);
  }
};

TEST_F(DosMemoryTest, RequestsAreRoundedUpToWholeParagraphs) {
  const struct {
    size_t bytes;
    uint32_t paragraphs;
  } cases[] = {{1, 1}, {16, 1}, {17, 2}, {4000, 250}};
  for (const auto& c : cases) {
    const uint32_t block = allocDosMemory(c.bytes);
    ASSERT_NE(block, 0u) << c.bytes;
    // The next block starts right after it: first fit from the bottom of the arena.
    const uint32_t next = allocDosMemory(1);
    EXPECT_EQ(next - block, c.paragraphs * 16) << c.bytes;
    EXPECT_NE(linear(block), nullptr);
    freeDosMemory(block);
    freeDosMemory(next);
  }
}

TEST_F(DosMemoryTest, SizesBeyondSixteenBitParagraphCountsNeverReachDpmi) {
  const struct {
    size_t bytes;
    bool asksDpmi;
  } cases[] = {{0xFFFF0, true}, {0xFFFF1, false}, {0x100000, false}, {0xFFFFFFFF, false}, {SIZE_MAX, false}};
  for (const auto& c : cases) {
    const int before = pc::dpmiCalls();
    // Nothing this large fits below 0xA0000: each is refused, by DPMI or before it.
    EXPECT_EQ(allocDosMemory(c.bytes), 0u) << c.bytes;
    EXPECT_EQ(pc::dpmiCalls() - before, c.asksDpmi ? 1 : 0) << c.bytes;
  }
}

TEST_F(DosMemoryTest, TheTableHoldsTwoHundredFiftySixBlocks) {
  for (int i = 0; i < kDosBlocks; ++i) ASSERT_NE(allocDosMemory(16), 0u) << i;
  const int before = pc::dpmiCalls();
  EXPECT_EQ(allocDosMemory(16), 0u);
  EXPECT_EQ(pc::dpmiCalls(), before) << "a full table asks DPMI nothing";

  // A released block's entry is the first free one again.
  const uint32_t tenth = dosBlocks[10].segment * 16;
  freeDosMemory(tenth);
  EXPECT_EQ(findFreeDosSlot(), 10);
  EXPECT_EQ(allocDosMemory(16), tenth);
  EXPECT_EQ(findDosBlock(tenth / 16), 10);
}

TEST_F(DosMemoryTest, ReleasingTwiceChangesNothingTheSecondTime) {
  const uint32_t a = allocDosMemory(100);
  const uint32_t b = allocDosMemory(100);
  freeDosMemory(a);
  DosBlock after[kDosBlocks];
  std::memcpy(after, dosBlocks, sizeof after);
  const int before = pc::dpmiCalls();
  freeDosMemory(a);
  freeDosMemory(0x12340);  // never allocated
  EXPECT_EQ(0, std::memcmp(after, dosBlocks, sizeof after));
  EXPECT_EQ(pc::dpmiCalls(), before);
  EXPECT_NE(findDosBlock(b / 16), -1);

  // A released entry keeps its segment; only the live block with that segment is found.
  dosBlocks[3] = {0x2000, 0};
  dosBlocks[7] = {0x2000, 0x0148};
  EXPECT_EQ(findDosBlock(0x2000), 7);
}

TEST_F(DosMemoryTest, ARefusalGivesZeroAndKeepsTheEntryFree) {
  pc::failNextDpmiCall();
  EXPECT_EQ(allocDosMemory(64), 0u);
  EXPECT_EQ(findFreeDosSlot(), 0);
  EXPECT_NE(allocDosMemory(64), 0u);
}

}  // namespace
