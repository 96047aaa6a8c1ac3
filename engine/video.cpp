/*
 * Drives the VGA through its CRTC and sequencer ports and supplies clipped copy routines for 320 ×
 * 200 byte-per-pixel buffers. The rectangle routines share one template, blit, which clips the
 * rectangle with clipRect and hands each surviving pixel's screen offset and rectangle offset to a
 * small store lambda. The lambda alone decides whether to copy packed, copy in place or skip
 * colour 0. Only putPixel320 writes screen memory itself; the rest take their destination as a
 * pointer.
 */
#include "engine/video.h"

#include <algorithm>

#include "pc/memory.h"
#include "pc/ports.h"

namespace {

constexpr int kWidth320 = 320;
constexpr int kHeight320 = 200;
constexpr uint32_t kScreen = 0xA0000;

void writeCrtc(uint8_t index, uint8_t value) {
  outp(0x3D4, index);
  outp(0x3D5, value);
}

void writeSequencer(uint8_t index, uint8_t value) {
  outp(0x3C4, index);
  outp(0x3C5, value);
}

// The part of a width × height rectangle at (x, y) that lies on a 320 × 200 screen, as
// offsets into the rectangle and the screen.
struct Clip {
  int firstRow, lastRow, firstColumn, lastColumn;  // inside the rectangle, end exclusive
  bool empty() const { return firstRow >= lastRow || firstColumn >= lastColumn; }
};

// Example: x = −5, width 10 keeps rectangle columns 5 … 9; x = 315 keeps 0 … 4; x = 330 gives
// min(10, −10), clamped to 0, so the clip is empty.
Clip clipRect(int x, int y, int width, int height) {
  Clip c{};
  c.firstColumn = std::max(0, -x);
  c.lastColumn = std::max(0, std::min(width, kWidth320 - x));
  c.firstRow = std::max(0, -y);
  c.lastRow = std::max(0, std::min(height, kHeight320 - y));
  return c;
}

template <typename Store>
void blit(int x, int y, int width, int height, Store store) {
  if (width <= 0 || height <= 0) return;
  const Clip c = clipRect(x, y, width, height);
  if (c.empty()) return;
  for (int i = c.firstRow; i < c.lastRow; ++i)
    for (int j = c.firstColumn; j < c.lastColumn; ++j) store((y + i) * kWidth320 + x + j, i * width + j);
}

}  // namespace

void callVideoBios(Registers& registers) { callInterrupt(0x10, registers); }

void setMode256() {
  writeSequencer(0x00, 0x03);
  // Bit 7 of CRTC register 0x11 write-protects registers 0 to 7, so it is cleared, keeping the
  // other bits, before the writes to 0x01 … 0x05 below.
  outp(0x3D4, 0x11);
  const uint8_t protect = inp(0x3D5);
  outp(0x3D5, static_cast<uint8_t>(protect & 0x7F));
  writeCrtc(0x01, 0x3F);
  writeCrtc(0x02, 0x40);
  writeCrtc(0x03, 0x82);
  writeCrtc(0x04, 0x4E);
  writeCrtc(0x05, 0x81);
}

// Example: a width of 256 stores 32.
void setLineWidth(int width) { writeCrtc(0x13, static_cast<uint8_t>(width / 8)); }

void putPixel320(int x, int y, uint8_t colour) {
  if (x < 0 || x >= kWidth320 || y < 0 || y >= kHeight320) return;
  linear(kScreen)[y * kWidth320 + x] = colour;
}

void blitPacked320(int x, int y, int width, int height, uint8_t* destination, const uint8_t* source) {
  blit(x, y, width, height, [&](int d, int s) { destination[d] = source[s]; });
}

void copyRect320(int x, int y, int width, int height, uint8_t* destination, const uint8_t* source) {
  // The source offset is the destination offset, so the source is read as another 320-wide buffer,
  // not as a packed rectangle.
  blit(x, y, width, height, [&](int d, int) { destination[d] = source[d]; });
}

void copyLineRotated320(int shift, int row, uint8_t* destination, const uint8_t* source) {
  if (row < 0 || row >= kHeight320) return;
  // The double modulo makes negative shifts wrap too: shift −1 gives 319, and shift 640 gives 0.
  const int s = ((shift % kWidth320) + kWidth320) % kWidth320;
  uint8_t* line = destination + row * kWidth320;
  std::copy(source + s, source + kWidth320, line);
  std::copy(source, source + s, line + (kWidth320 - s));
}

void blitTransparent320(int x, int y, int width, int height, uint8_t* destination, const uint8_t* source) {
  blit(x, y, width, height, [&](int d, int s) {
    if (source[s] != 0) destination[d] = source[s];
  });
}

void fillSpan320(int x1, int x2, int y, uint8_t colour, uint8_t* destination) {
  if (y < 0 || y >= kHeight320) return;
  const int first = std::max(x1, 0);
  const int end = std::min(x2, kWidth320);
  if (end <= first) return;
  std::fill(destination + y * kWidth320 + first, destination + y * kWidth320 + end, colour);
}

void setUnchainedMode() {
  writeSequencer(0x04, 0x06);
  writeSequencer(0x02, 0x0F);
  writeCrtc(0x14, 0x00);
  writeCrtc(0x17, 0xE3);
  writeCrtc(0x09, 0x04);
}

void waitVerticalRetrace() {
  // Waiting out a retrace already in progress makes the return come at the start of a whole
  // retrace, never partway through one.
  while (inp(0x3DA) & 0x08) {
  }
  while (!(inp(0x3DA) & 0x08)) {
  }
}
