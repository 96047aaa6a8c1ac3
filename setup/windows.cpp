// Save-under windows: the rectangle under a window is kept plane by plane and put back
// exactly when the window closes, so dialogs can nest without redrawing their parents.
#include <new>

#include "pc/memory.h"
#include "setup/ui_kit.h"
#include "setup/vga_registers.h"

using namespace kit;

std::array<WindowSlot, 4> windowSlots;

namespace {

int rowBytes(int leftColumn, int rightColumn) { return rightColumn >= leftColumn ? rightColumn - leftColumn + 1 : 0; }

// A slot number from outside the table is treated as taken, so it can never be written.
WindowSlot* slotAt(int slot) { return slot >= 0 && slot < 4 ? &windowSlots[static_cast<size_t>(slot)] : nullptr; }

}  // namespace

void saveRow(int leftColumn, int y, int rightColumn, uint8_t* buffer) {
  for (int plane = 0; plane < 4; ++plane) {
    setGraphics(kReadMapSelect, plane);
    for (int column = leftColumn; column <= rightColumn; ++column) *buffer++ = vgaRead(offsetOf(column, y));
  }
}

void restoreRow(int leftColumn, int y, int rightColumn, const uint8_t* buffer) {
  for (int plane = 0; plane < 4; ++plane) {
    setMapMask(1 << plane);
    for (int column = leftColumn; column <= rightColumn; ++column) vgaWrite(offsetOf(column, y), *buffer++);
  }
  setMapMask(0x0F);
}

int saveWindowArea(int left, int top, int right, int bottom, int slot) {
  WindowSlot* s = slotAt(slot);
  if (!s || s->busy) return -2;
  const int rows = bottom >= top ? bottom - top + 1 : 0;
  const size_t perRow = static_cast<size_t>(rowBytes(left, right)) * 4;
  s->saved.reset(new (std::nothrow) uint8_t[perRow * static_cast<size_t>(rows) + 1]);
  if (!s->saved) return -1;
  s->busy = 1;
  for (int row = 0; row < rows; ++row)
    saveRow(left, top + row, right, s->saved.get() + perRow * static_cast<size_t>(row));
  s->left = left;
  s->top = top;
  s->right = right;
  s->bottom = bottom;
  return 0;
}

int openWindow(int left, int top, int right, int bottom, int slot, int fillColour, int edgeStyle) {
  const int result = saveWindowArea(left, top, right, bottom, slot);
  if (result != 0) return result;
  drawBevelBox(left * 8, top, right * 8, bottom, fillColour, edgeStyle, true);
  return 0;
}

int closeWindow(int slot) {
  WindowSlot* s = slotAt(slot);
  if (!s || !s->busy) return -2;
  const size_t perRow = static_cast<size_t>(rowBytes(s->left, s->right)) * 4;
  for (int y = s->top; y <= s->bottom; ++y)
    restoreRow(s->left, y, s->right, s->saved.get() + perRow * static_cast<size_t>(y - s->top));
  s->saved.reset();
  s->busy = 0;
  return 0;
}
