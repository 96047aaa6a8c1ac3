// The mouse state, kept current by the driver's calls to its event handler.
#pragma once
#include <cstdint>

#include "pc/interrupts.h"

struct Mouse {
  int32_t eventSeen = 0;
  int32_t events = 0;
  int32_t prevX = 0;
  int32_t prevY = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t leftDown = 0;
  int32_t rightDown = 0;

  ~Mouse();
  // Resets the driver and installs the event handler; without a driver the program ends with
  // "Mouse not installed...".
  void init();
  void eventHandler(int32_t mask, int32_t buttons, int32_t newX, int32_t newY);
  int32_t getX() const { return x; }
  int32_t getY() const { return y; }
  void setPosition(int32_t newX, int32_t newY);
  void reset();
  int32_t getButtons();
  void setRangeX(int32_t min, int32_t max);
  void setRangeY(int32_t min, int32_t max);
  void setSpeedThreshold(int32_t value);
  void setMickeyRatio(int32_t horizontal, int32_t vertical);
};

extern Mouse mouse;

// One call of the mouse driver (INT 33h): the function in AX, CX and DX as given; the registers
// as the driver left them.
Registers mouseCall(uint16_t function, uint16_t cx = 0, uint16_t dx = 0);
