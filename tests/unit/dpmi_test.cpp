// The stand-in's DPMI: DOS blocks from conventional memory, first fit, and the free-memory figure.
#include "pc/dpmi.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/options.h"

namespace {

// Every test starts from pc::resetForTest(), so placement and the DPMI call counter begin fresh
// and the first block lands at pc::kDosArenaStart.
class DpmiTest : public ::testing::Test {
 protected:
  void SetUp() override { pc::resetForTest(); }

  // Issues interrupt 0x31 with the function in eax, bx and dx as its arguments and an optional
  // buffer, and returns the registers with ax, bx, dx and the carry flag as results.
  static Registers call(uint16_t function, uint16_t bx = 0, uint16_t dx = 0, void* buffer = nullptr) {
    Registers r;
    r.eax = function;
    r.ebx = bx;
    r.edx = dx;
    r.buffer = buffer;
    callInterrupt(0x31, r);
    return r;
  }
};

TEST_F(DpmiTest, BlocksComeFirstFitFromConventionalMemoryAboveTheReservedLow) {
  // Function 0x0100 asks for bx paragraphs: a takes two and b one, so b's segment lies two
  // paragraphs above a's, and each block gets its own selector in dx.
  const Registers a = call(0x0100, 2);
  const Registers b = call(0x0100, 1);
  ASSERT_FALSE(a.carry);
  ASSERT_FALSE(b.carry);
  EXPECT_EQ(a.ax(), pc::kDosArenaStart / 16);
  EXPECT_EQ(b.ax(), a.ax() + 2);
  EXPECT_NE(a.dx(), 0);
  EXPECT_NE(a.dx(), b.dx());

  // The block is the PC's own memory: what is stored through the linear address stays there.
  std::memset(linear(uint32_t{a.ax()} * 16), 0x5A, 32);
  EXPECT_EQ(linear(uint32_t{a.ax()} * 16)[31], 0x5A);

  // Function 0x0101 frees by selector. Freeing a leaves a two-paragraph gap below b. One-paragraph
  // requests then fill a's segment and its second paragraph before skipping past b.
  ASSERT_FALSE(call(0x0101, 0, a.dx()).carry);
  EXPECT_EQ(call(0x0100, 1).ax(), a.ax()) << "the first gap that fits is taken";
  EXPECT_EQ(call(0x0100, 1).ax(), a.ax() + 1);
  EXPECT_EQ(call(0x0100, 1).ax(), b.ax() + 1);
}

TEST_F(DpmiTest, RefusalsSetCarryAndReportTheLargestBlock) {
  // With nothing allocated, the largest block reported in bx is the whole arena in paragraphs.
  const Registers tooLarge = call(0x0100, 0xFFFF);
  EXPECT_TRUE(tooLarge.carry);
  EXPECT_EQ(tooLarge.ax(), 0x0008);
  EXPECT_EQ(tooLarge.bx(), (pc::kConventionalSize - pc::kDosArenaStart) / 16);

  const Registers unknownSelector = call(0x0101, 0, 0x1234);
  EXPECT_TRUE(unknownSelector.carry);

  // Exactly one following call is refused, and dpmiCalls counts both calls.
  const int before = pc::dpmiCalls();
  pc::failNextDpmiCall();
  EXPECT_TRUE(call(0x0100, 1).carry);
  EXPECT_FALSE(call(0x0100, 1).carry) << "only the next call fails";
  EXPECT_EQ(pc::dpmiCalls(), before + 2);
}

TEST_F(DpmiTest, FreeMemoryInformationGivesTheHostSettingAsTheLargestBlock) {
  // Function 0x0500's first four bytes give dpmiFreeKb times 1024 as the largest block; 100 gives
  // 102400.
  for (const uint32_t kb : {8192u, 100u}) {
    pc::HostOptions options = pc::hostOptions();
    options.dpmiFreeKb = kb;
    pc::setHostOptionsForTest(options);
    uint8_t block[48];
    std::memset(block, 0, sizeof block);
    ASSERT_FALSE(call(0x0500, 0, 0, block).carry);
    uint32_t largest = 0;
    std::memcpy(&largest, block, 4);
    EXPECT_EQ(largest, kb * 1024);
    EXPECT_EQ(block[47], 0xFF) << "fields the stand-in does not know read as unavailable";
  }
  EXPECT_EQ(pc::parseHostOptions({}, "").dpmiFreeKb, 8192u) << "the extender's maxmem#8192";
  EXPECT_EQ(pc::parseHostOptions({{"PELK_DPMI_FREE_KB", "640"}}, "").dpmiFreeKb, 640u);
  EXPECT_THROW(pc::parseHostOptions({{"PELK_DPMI_FREE_KB", "-1"}}, ""), std::runtime_error);
}

}  // namespace
