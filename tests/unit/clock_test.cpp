// The stand-in PC's clock, timer and interrupt controller on the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "pc/bios.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/pit.h"
#include "pc/ports.h"
#include "pc/soundkit.h"
#include "pc/wide.h"

namespace {

// One hour of virtual time in nanoseconds.
constexpr int64_t kHour = 3600 * pc::kNsPerSecond;

// Widens to pc::Wide before multiplying, because nanoseconds times kPitHz can pass 64 bits; the
// division truncates, so a time part way through a cycle maps to the cycle before it.
int64_t cycleOf(int64_t ns) { return static_cast<int64_t>(static_cast<pc::Wide>(ns) * pc::kPitHz / pc::kNsPerSecond); }

// Loops on idle() until the virtual clock has moved ns past the start; it ends only because idle()
// advances pc::now().
void runFor(int64_t ns) {
  const int64_t end = pc::now() + ns;
  while (pc::now() < end) idle();
}

// Sends the command byte first, then the low byte, then the high byte, in that order; the casts
// drop any bits above 15.
void programDivisor(uint32_t divisor) {
  outp(0x43, 0x34);
  outp(0x40, static_cast<uint8_t>(divisor & 0xFF));
  outp(0x40, static_cast<uint8_t>(divisor >> 8));
}

std::vector<int64_t> timerInterrupts;
// Records the cycle the interrupt was due, not the one it was delivered at, so the tests can
// expect exact multiples of the divisor. Writing 0x20 to port 0x20 acknowledges it; without that,
// no further timer interrupt is raised.
void recordingTimer() {
  timerInterrupts.push_back(cycleOf(pc::interruptDueTime()));
  outp(0x20, 0x20);
}

class ClockTest : public ::testing::Test {
 protected:
  // Resets the machine and clears the shared list, so each test starts at cycle 0 with the default
  // divisor.
  void SetUp() override {
    pc::resetForTest();
    timerInterrupts.clear();
  }
};

TEST_F(ClockTest, AnHourAdvancesTheBiosTickCountAtItsOwnRate) {
  const uint32_t start = pc::biosDword(pc::kBiosTimerTicks);
  runFor(kHour);
  EXPECT_NEAR(static_cast<double>(pc::biosDword(pc::kBiosTimerTicks) - start), 65543, 1);
}

TEST_F(ClockTest, TickTimerCountsAt561HzAndKeepsTheBiosClock) {
  modInstallTickTimer();
  const uint32_t bios = pc::biosDword(pc::kBiosTimerTicks);
  const int32_t ticks = tickCount;
  runFor(kHour);
  EXPECT_NEAR(static_cast<double>(tickCount - ticks), 2021390, 1);
  EXPECT_NEAR(static_cast<double>(pc::biosDword(pc::kBiosTimerTicks) - bios), 65543, 1);
  modRemoveTickTimer();
  // Removing the tick timer puts back the divisor and the BIOS handler that the install replaced.
  EXPECT_EQ(pc::pitDivisor(), 65536);
  EXPECT_EQ(getVector(0x08), pc::biosTimerHandler);
}

TEST_F(ClockTest, ADivisorChangeKeepsThePhaseOfTheRunningPeriod) {
  setVector(0x08, recordingTimer);
  programDivisor(20000);
  while (timerInterrupts.size() < 1) idle();
  // Programmed at cycle 0, so the first period ends at 20000.
  EXPECT_EQ(timerInterrupts[0], 20000);

  pc::spend((5000 * pc::kNsPerSecond) / pc::kPitHz);  // part of the next period elapses
  // At cycle 25000 the new divisor counts from the last interrupt, so the next one is due at 20000
  // + 8000 = 28000, not at 33000.
  programDivisor(8000);                               // due 8000 after the last interrupt
  while (timerInterrupts.size() < 2) idle();
  EXPECT_EQ(timerInterrupts[1], 28000);

  // A change after the new period's end makes the interrupt due at once.
  pc::spend((11000 * pc::kNsPerSecond) / pc::kPitHz);
  // Spending 11000 cycles after 28000 passes 36000, so that interrupt is already due. The new
  // period of 2000 would end at 38000, which is also past, so both interrupts must arrive at the
  // next poll.
  disableInterrupts();
  const int64_t changedAt = cycleOf(pc::now());
  programDivisor(2000);
  enableInterrupts();
  pc::poll();
  ASSERT_EQ(timerInterrupts.size(), 4u);
  EXPECT_EQ(timerInterrupts[2], 36000);  // the interrupt already due under the old divisor
  // The interrupt under the new divisor is due when the divisor changed, allowing up to 10 cycles.
  EXPECT_GE(timerInterrupts[3], changedAt);
  EXPECT_LE(timerInterrupts[3], changedAt + 10);
}

TEST_F(ClockTest, InterruptsHeldWhileDisabledAllArrive) {
  setVector(0x08, recordingTimer);
  programDivisor(1000);
  disableInterrupts();
  // The extra nanosecond covers the division rounding down, so the tenth due time at cycle 10000
  // has surely passed.
  const int64_t tenPeriods = (10 * 1000 * pc::kNsPerSecond) / pc::kPitHz + 1;
  pc::spend(tenPeriods);
  pc::poll();
  EXPECT_TRUE(timerInterrupts.empty());
  enableInterrupts();
  // Enabling alone delivers the held interrupts, and each keeps its own due time: 1000, 2000, up
  // to 10000.
  ASSERT_EQ(timerInterrupts.size(), 10u);
  for (size_t i = 0; i < timerInterrupts.size(); ++i) EXPECT_EQ(timerInterrupts[i], 1000 * static_cast<int64_t>(i + 1));
}

void silentTimer() {}  // never acknowledges

TEST_F(ClockTest, AnUnacknowledgedIrqIsNotRaisedAgain) {
  int64_t calls = 0;
  // setVector takes a lambda without captures, so the count is reached through a static pointer.
  static int64_t* counter = nullptr;
  counter = &calls;
  setVector(0x08, [] { ++*counter; });
  programDivisor(1000);
  runFor(pc::kNsPerSecond / 100);
  EXPECT_EQ(calls, 1);
  // Puts in a handler that does not touch counter before calls goes out of scope.
  setVector(0x08, silentTimer);
}

// A device that moves its next event while a raised IRQ waits for the next poll point must not
// put the delivery off until that event.
TEST_F(ClockTest, ARaisedIrqIsDeliveredAtTheNextPollWhateverIsRescheduled) {
  static int calls = 0;
  calls = 0;
  // Vector 0x0D is 0x08 plus 5, matching IRQ 0 on vector 0x08.
  setVector(0x0D, [] {
    ++calls;
    outp(0x20, 0x20);
  });
  pc::raiseIrq(5);
  pc::rescheduled();
  pc::poll();
  EXPECT_EQ(calls, 1);
}

// The time conversions agree with the plain 128-bit arithmetic on either side of the point
// where the product leaves 64 bits, for either sign.
TEST(TimeConversion, AgreesWithTheWideArithmeticEverywhere) {
  constexpr int64_t kMax = INT64_MAX;
  // The largest value whose product with kPitHz fits in int64_t; the cases sit on both sides of it
  // and of zero.
  const int64_t kLastFit = kMax / pc::kPitHz;
  struct Case {
    int64_t a, b, c;
  };
  const Case cases[] = {
      {0, pc::kPitHz, pc::kNsPerSecond},
      {1, pc::kPitHz, pc::kNsPerSecond},
      {kHour, pc::kPitHz, pc::kNsPerSecond},
      {kLastFit, pc::kPitHz, pc::kNsPerSecond},
      {kLastFit + 1, pc::kPitHz, pc::kNsPerSecond},
      {kMax, pc::kPitHz, pc::kNsPerSecond},
      {-kLastFit - 1, pc::kPitHz, pc::kNsPerSecond},
      {-kHour - 7, pc::kPitHz, pc::kNsPerSecond},
      {12345, pc::kNsPerSecond, pc::kPitHz},
      {5'000'000'000'000'000, pc::kNsPerSecond, pc::kPitHz},
      {-12345, pc::kNsPerSecond, pc::kPitHz},
      {pc::kPitHz, pc::kNsPerSecond, pc::kPitHz},
  };
  for (const Case& k : cases) {
    const pc::Wide product = static_cast<pc::Wide>(k.a) * k.b;
    const auto quotient = static_cast<int64_t>(product / k.c);
    const auto remainder = static_cast<int64_t>(product % k.c);
    // Ceiling for either sign. Division truncates toward zero, so a negative product's quotient is
    // already rounded up: -7 / 2 gives -3, and -3 × 2 = -6 is not below -7.
    const int64_t up = static_cast<pc::Wide>(quotient) * k.c < product ? quotient + 1 : quotient;
    const pc::Quotient q = pc::mulDivMod(k.a, k.b, k.c);
    EXPECT_EQ(q.quotient, quotient) << k.a << " x " << k.b << " / " << k.c;
    EXPECT_EQ(q.remainder, remainder) << k.a << " x " << k.b << " / " << k.c;
    EXPECT_EQ(pc::mulDiv(k.a, k.b, k.c), quotient) << k.a << " x " << k.b << " / " << k.c;
    EXPECT_EQ(pc::mulDivUp(k.a, k.b, k.c), up) << k.a << " x " << k.b << " / " << k.c;
  }
}

}  // namespace
