/*
 * Draws a list's buttons and runs the menu loop, drawing the cursor's button highlighted around
 * each readMenuKey call.
 */
#include "setup/menu_list.h"

#include "setup/ui_kit.h"

namespace setup {

namespace {
constexpr int kNormalText = 8, kNormalFill = 7;
constexpr int kCursorText = 11, kCursorFill = 9;
}  // namespace

void drawButtons(const MenuList& list) {
  for (int i = 0; i < list.count; ++i)
    drawMenuItem(list.x0, list.y0, list.centreColumn, list.x1, list.labels, kNormalText, kNormalFill, i);
}

int runMenu(const MenuList& list, int& cursor) {
  for (;;) {
    drawMenuItem(list.x0, list.y0, list.centreColumn, list.x1, list.labels, kCursorText, kCursorFill, cursor);
    const int result = readMenuKey(cursor, list.count);
    drawMenuItem(list.x0, list.y0, list.centreColumn, list.x1, list.labels, kNormalText, kNormalFill, cursor);
    // 0xFF is Esc, index + 0x80 is Enter (0x82 is Enter on button 2), and anything lower is the
    // moved cursor.
    if (result == 0xFF) return -1;
    if (result >= 0x80) return result - 0x80;
    cursor = result;
  }
}

}  // namespace setup
