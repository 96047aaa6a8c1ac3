// The mouse driver and the game's mouse state.
#include "engine/mouse.h"

#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/mouse_driver.h"
#include "pc/options.h"
#include "pc/trace.h"

namespace {

// SetUp resets the emulated machine and replaces the global `mouse` with a fresh one, so no
// button, position or event mask carries over between tests. position() asks the driver for
// function 3 and reads CX and DX as signed 16-bit values.
class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::resetForTest();
    mouse = Mouse{};
  }
  static std::pair<int, int> position() {
    const Registers r = mouseCall(3);
    return {static_cast<int16_t>(r.cx()), static_cast<int16_t>(r.dx())};
  }
};

TEST_F(MouseTest, EventHandlerFollowsTheConditionMask) {
  struct Case {
    int mask;
    int left, right;  // before → after
    int leftAfter, rightAfter;
  };
  // Mask bit 2 presses left, 4 releases it, 8 presses right, 16 releases it. A press and release
  // in one call, as 6 or 24, leaves the button up. Mask 1 is motion only and keeps both buttons as
  // they were.
  const Case cases[] = {{2, 0, 0, 1, 0},  {4, 1, 0, 0, 0},  {6, 0, 0, 0, 0},  {8, 0, 0, 0, 1},
                        {16, 0, 1, 0, 0}, {24, 0, 0, 0, 0}, {10, 0, 0, 1, 1}, {1, 1, 1, 1, 1}};
  for (const Case& c : cases) {
    Mouse m;
    m.x = 5;
    m.y = 6;
    m.leftDown = c.left;
    m.rightDown = c.right;
    // The handler is given mask, buttons 0 and position 100, 50. It must save the old 5, 6 into
    // prevX and prevY before storing the new position.
    m.eventHandler(c.mask, 0, 100, 50);
    EXPECT_EQ(m.events, c.mask);
    EXPECT_EQ(m.prevX, 5);
    EXPECT_EQ(m.prevY, 6);
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 50);
    EXPECT_EQ(m.eventSeen, 1);
    EXPECT_EQ(m.leftDown, c.leftAfter) << "mask " << c.mask;
    EXPECT_EQ(m.rightDown, c.rightAfter) << "mask " << c.mask;
  }
}

TEST_F(MouseTest, InitInstallsTheHandlerAndHomesThePointer) {
  mouse.init();
  EXPECT_TRUE(pc::mouseCallbackInstalled());
  EXPECT_EQ(position(), std::make_pair(0, 0));
  pc::mouseButton(pc::kMouseRight, true);
  pc::poll();
  EXPECT_EQ(mouse.rightDown, 1);
  EXPECT_EQ(mouse.events, 8);
  pc::mouseButton(pc::kMouseRight, false);
  pc::mouseButton(pc::kMouseLeft, true);
  pc::poll();
  EXPECT_EQ(mouse.rightDown, 0);
  EXPECT_EQ(mouse.leftDown, 1);
  // Releasing right and pressing left before one poll calls the handler twice. `events` holds the
  // mask of the last call (2), not the two masks combined.
  EXPECT_EQ(mouse.events, 2);  // the last call of the two
}

TEST_F(MouseTest, MotionMovesByRatioKeepsRemaindersAndClamps) {
  mouseCall(0);
  mouseCall(4, 100, 100);
  pc::mouseMove(3, 3);  // 3 × 8 / 8 = 3 across, 3 × 8 / 16 = 1.5 down
  pc::poll();
  EXPECT_EQ(position(), std::make_pair(103, 101));
  pc::mouseMove(0, 1);  // the half pixel left over completes
  pc::poll();
  EXPECT_EQ(position(), std::make_pair(103, 102));
  // The pointer clamps at the edges of the reset range: 0 across and 199 down.
  pc::mouseMove(-5000, 5000);
  pc::poll();
  EXPECT_EQ(position(), std::make_pair(0, 199));
  // Function 7 narrows the horizontal range to 10..20, so the pointer at 0 is pulled up to 10.
  // Function 0x0F then sets 16 mickeys per 8 pixels, so 32 mickeys move 16 pixels, to 26, which
  // clamps to 20.
  mouseCall(7, 10, 20);
  EXPECT_EQ(position().first, 10);
  mouseCall(0x0F, 16, 16);
  pc::mouseMove(32, 0);
  pc::poll();
  EXPECT_EQ(position().first, 20);
  mouseCall(0);  // reset restores range and ratios, centres
  EXPECT_EQ(position(), std::make_pair(320, 100));
}

// The only state countingCallback keeps: how often it ran and the AX it last received.
int callbackCalls = 0;
int lastEvents = 0;
void countingCallback(const Registers& r) {
  ++callbackCalls;
  lastEvents = r.ax();
}

TEST_F(MouseTest, CallbackSeesOnlyMaskedEventsAndNotProgramMoves) {
  mouseCall(0);
  callbackCalls = 0;
  Registers r;
  // Function 0x0C installs `buffer` as the callback with CX as its condition mask. The program's
  // own move, the motion and the release are all outside mask 2, so only the press reaches it.
  r.eax = 0x0C;
  r.ecx = 0x02;  // left press only
  r.buffer = reinterpret_cast<void*>(&countingCallback);
  callInterrupt(0x33, r);
  mouseCall(4, 10, 10);
  pc::mouseMove(5, 5);
  pc::mouseButton(pc::kMouseLeft, true);
  pc::mouseButton(pc::kMouseLeft, false);
  pc::poll();
  EXPECT_EQ(callbackCalls, 1);
  EXPECT_EQ(lastEvents, 2);
  mouseCall(0);  // reset drops the callback
  pc::mouseButton(pc::kMouseLeft, true);
  pc::poll();
  EXPECT_EQ(callbackCalls, 1);
}

// Without a driver, reset returns AX 0 and function 3 leaves BX untouched. The move and poll then
// run with no callback installed.
TEST_F(MouseTest, AMissingDriverAnswersOnlyReset) {
  pc::HostOptions options;
  options.mousePresent = false;
  pc::resetForTest(options);
  EXPECT_EQ(mouseCall(0).ax(), 0);
  Registers r;
  r.eax = 3;
  r.ebx = 0x1234;
  callInterrupt(0x33, r);
  EXPECT_EQ(r.bx(), 0x1234);
  pc::mouseMove(10, 10);
  pc::poll();
}

}  // namespace
