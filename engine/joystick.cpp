/*
 * Reads the game port directly. Each read first writes the port, and a button or axis counts as
 * set when its bit is clear or high, respectively.
 */
#include "engine/joystick.h"

#include "pc/ports.h"

int32_t joystickCentreX = 0;
int32_t joystickCentreY = 0;

namespace {

constexpr uint16_t kGamePort = 0x201;

// Each of 1023 counted polls that still sees the bit high adds 1 to a base of 1, giving 1 … 1024.
// The first read of each pair is discarded.
int32_t readAxis(uint8_t bit) {
  outp(kGamePort, 0);
  outp(kGamePort, 0);
  int32_t reading = 1;
  for (int poll = 0; poll < 1024; ++poll) {
    inp(kGamePort);
    const uint8_t value = inp(kGamePort);
    if (poll < 1023 && (value & bit)) ++reading;
  }
  return reading;
}

int32_t button(uint8_t bit) {
  outp(kGamePort, 0);
  // A clear bit means held, reported as the bit itself.
  return (inp(kGamePort) & bit) ? 0 : bit;
}

}  // namespace

int32_t joystickButtonA() { return button(0x10); }
int32_t joystickButtonB() { return button(0x20); }
int32_t joystickAxisX() { return readAxis(0x01); }
int32_t joystickAxisY() { return readAxis(0x02); }
