// Solid and inverted drawing on the planar screen: the colour comes from set/reset on every
// plane, the bit mask picks the pixels, and each byte is read before it is written so that
// the latches carry the pixels outside the mask through unchanged.
#include <cstdlib>

#include "pc/interrupts.h"
#include "pc/memory.h"
#include "setup/ui_kit.h"
#include "setup/vga_registers.h"

namespace {

using namespace kit;

void setMode(uint16_t mode) {
  Registers r;
  r.eax = mode;
  callInterrupt(0x10, r);
}

void maskedByte(uint32_t offset, int mask) {
  setGraphics(kBitMask, mask);
  vgaRead(offset);
  vgaWrite(offset, 0xFF);
}

// The bytes of pixels x0..x1 on row y with the mask of the pixels each holds: a left partial
// byte, whole bytes, and a right partial byte that covers pixels 0 .. x1 mod 8 of its byte.
template <typename Write>
void forEachSpanByte(int x0, int y, int x1, Write write) {
  const int first = x0 >> 3;
  const int last = x1 >> 3;
  const int leftMask = 0xFF >> (x0 & 7);
  const int rightMask = (0xFF80 >> (x1 & 7)) & 0xFF;
  if (first == last) {
    write(offsetOf(first, y), leftMask & rightMask);
    return;
  }
  int column = first;
  if (x0 & 7) write(offsetOf(column++, y), leftMask);
  for (; column < last; ++column) write(offsetOf(column, y), 0xFF);
  write(offsetOf(last, y), rightMask);
}

}  // namespace

void setGraphicsMode() { setMode(0x0012); }
void setTextMode() { setMode(0x0003); }

void paintScreen(int colour) {
  solidColour(colour);
  // 64000 bytes of each plane, more than the 38400 shown.
  for (uint32_t offset = 0; offset < 64000; offset += 2) vgaWrite16(offset, 0);
  setGraphics(kEnableSetReset, 0);
}

void fillSpan(int x0, int y, int x1, int colour) {
  solidColour(colour);
  forEachSpanByte(x0, y, x1, maskedByte);
  neutral();
}

void drawLine(int x0, int y0, int x1, int y1, int colour) {
  solidColour(colour);
  const int dx = std::abs(x1 - x0);
  const int dy = std::abs(y1 - y0);
  const int stepX = x1 >= x0 ? 1 : -1;
  const int stepY = y1 >= y0 ? 1 : -1;
  const bool alongX = dx >= dy;
  const int steps = alongX ? dx : dy;
  const int minor = alongX ? dy : dx;
  int x = x0, y = y0, error = steps / 2;
  for (int i = 0; i <= steps; ++i) {
    maskedByte(offsetOf(x >> 3, y), 0x80 >> (x & 7));
    error -= minor;
    if (error < 0) {
      error += steps;
      if (alongX) {
        y += stepY;
      } else {
        x += stepX;
      }
    }
    if (alongX) {
      x += stepX;
    } else {
      y += stepY;
    }
  }
  neutral();
}

void drawBevelBox(int x0, int y0, int x1, int y1, int colour, int edgeStyle, bool filled) {
  if (filled && y1 > y0)
    for (int y = y0; y < y1; ++y) fillSpan(x0, y, x1, colour);
  if (edgeStyle == kEdgeNone) return;
  const int light = edgeStyle == kEdgeRaised ? 15 : 8;
  const int dark = edgeStyle == kEdgeRaised ? 8 : 15;
  drawLine(x0, y0, x1, y0, light);
  drawLine(x0, y1, x1, y1, dark);
  drawLine(x0, y0, x0, y1, light);
  drawLine(x1, y0, x1, y1, dark);
}

void xorSpan(int x0, int y, int x1) {
  setGraphics(kFunctionSelect, kFunctionXor);
  forEachSpanByte(x0, y, x1, maskedByte);
  neutral();
}

void xorBar(int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y) xorSpan(x0, y, x1);
}

void putPixel(int x, int y, int colour) {
  if (y > 479 || x > 639) return;
  // Write mode 2: the CPU's data is the colour, one bit per plane.
  setGraphics(kMode, 2);
  setGraphics(kBitMask, 0x80 >> (x & 7));
  const uint32_t offset = offsetOf(x >> 3, y);
  vgaRead(offset);
  vgaWrite(offset, static_cast<uint8_t>(colour));
  neutral();
}
