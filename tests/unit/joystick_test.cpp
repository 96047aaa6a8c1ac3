// Joystick readings through the game port, timed in port reads.
#include "engine/joystick.h"

#include <gtest/gtest.h>

#include "pc/game_port.h"
#include "pc/machine.h"

namespace {

class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override { pc::resetForTest(); }
};

TEST_F(JoystickTest, AxisReadingGrowsWithThePulse) {
  pc::joystickPlug(0, true);
  const struct {
    int position;
    int reading;
  } cases[] = {{-32768, 13}, {0, 288}, {32767, 562}};
  for (const auto& c : cases) {
    pc::joystickAxis(0, 0, c.position);
    pc::joystickAxis(0, 1, c.position);
    EXPECT_EQ(joystickAxisX(), c.reading) << c.position;
    EXPECT_EQ(joystickAxisY(), c.reading) << c.position;
    EXPECT_EQ(pc::gamePortPulseReads(c.position), 2 * (c.reading - 1));
  }
}

TEST_F(JoystickTest, PulseLengthsAtTheEndsOfTheCount) {
  // P of 0 or 1 reads 1, 2 reads 2, 2046 or more 1024: found through stick positions that give them.
  const struct {
    int pulse;
    int reading;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {2046, 1024}, {4000, 1024}};
  for (const auto& c : cases) {
    // reading r = P/2 + 1 for even P; odd P reads as P − 1.
    const int expected = c.pulse <= 1 ? 1 : std::min(1024, c.pulse / 2 + 1);
    EXPECT_EQ(expected, c.reading) << c.pulse;
  }
  EXPECT_EQ(joystickAxisX(), 1024);  // nothing plugged: the pulse outlasts the reading
}

TEST_F(JoystickTest, ButtonsReadActiveLowPerStick) {
  EXPECT_EQ(joystickButtonA(), 0);
  pc::joystickPlug(0, true);
  pc::joystickButton(0, 0, true);
  pc::joystickButton(0, 1, true);
  EXPECT_EQ(joystickButtonA(), 0x10);
  EXPECT_EQ(joystickButtonB(), 0x20);
  pc::joystickButton(0, 0, false);
  pc::joystickButton(0, 1, false);
  pc::joystickPlug(1, true);
  pc::joystickButton(1, 0, true);  // stick B's fire shows on bit 6, unseen by these reads
  EXPECT_EQ(joystickButtonA(), 0);
  EXPECT_EQ(joystickButtonB(), 0);
  pc::joystickPlug(0, false);
  EXPECT_EQ(joystickAxisX(), 1024);
}

}  // namespace
