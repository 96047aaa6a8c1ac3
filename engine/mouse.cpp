/*
 * Drives the mouse through interrupt 33h. mouseCall puts the function in AX and the two arguments
 * in CX and DX, and returns the registers. init checks that a driver is present, installs
 * driverCallback for the events in mask 7Fh and moves the cursor to 0, 0. From then on the driver
 * reports events through driverCallback into the shared mouse object.
 */
#include "engine/mouse.h"

#include <cstdio>

#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/mouse_driver.h"

Mouse mouse;

namespace {

// Exit status for a configured mouse that has no driver: a failed start, not a normal end.
constexpr int kNoMouseDriver = 1;

void driverCallback(const Registers& r) {
  mouse.eventHandler(r.ax(), r.bx(), static_cast<int16_t>(r.cx()), static_cast<int16_t>(r.dx()));
}

}  // namespace

Registers mouseCall(uint16_t function, uint16_t cx, uint16_t dx) {
  Registers r;
  r.eax = function;
  r.ecx = cx;
  r.edx = dx;
  callInterrupt(0x33, r);
  return r;
}

Mouse::~Mouse() { mouseCall(0x00); }

void Mouse::init() {
  // Function 0 answers FFFFh when a driver is present; otherwise the program ends with status 1.
  if (mouseCall(0x00).ax() != 0xFFFF) {
    std::printf("Mouse not installed...\n");
    std::fflush(stdout);
    endProgram(kNoMouseDriver);
  }
  Registers r;
  r.eax = 0x0C;
  r.ecx = 0x7F;
  r.buffer = reinterpret_cast<void*>(&driverCallback);
  callInterrupt(0x33, r);
  x = 0;
  y = 0;
  mouseCall(0x04, 0, 0);
}

// Press bits are tested before release bits, so an event carrying both for one button leaves it
// up. prevX and prevY keep the position from before this event.
void Mouse::eventHandler(int32_t mask, int32_t, int32_t newX, int32_t newY) {
  events = mask;
  prevX = x;
  x = newX;
  prevY = y;
  y = newY;
  eventSeen = 1;
  if (mask & 0x02) leftDown = 1;
  if (mask & 0x08) rightDown = 1;
  if (mask & 0x04) leftDown = 0;
  if (mask & 0x10) rightDown = 0;
}

// The stored position changes too, but prevX, prevY and eventSeen are left alone.
void Mouse::setPosition(int32_t newX, int32_t newY) {
  x = newX;
  y = newY;
  mouseCall(0x04, static_cast<uint16_t>(newX), static_cast<uint16_t>(newY));
}

void Mouse::reset() { mouseCall(0x00); }

int32_t Mouse::getButtons() { return mouseCall(0x03).bx(); }

void Mouse::setRangeX(int32_t min, int32_t max) {
  mouseCall(0x07, static_cast<uint16_t>(min), static_cast<uint16_t>(max));
}
void Mouse::setRangeY(int32_t min, int32_t max) {
  mouseCall(0x08, static_cast<uint16_t>(min), static_cast<uint16_t>(max));
}
void Mouse::setSpeedThreshold(int32_t value) { mouseCall(0x13, 0, static_cast<uint16_t>(value)); }
void Mouse::setMickeyRatio(int32_t horizontal, int32_t vertical) {
  mouseCall(0x0F, static_cast<uint16_t>(horizontal), static_cast<uint16_t>(vertical));
}
