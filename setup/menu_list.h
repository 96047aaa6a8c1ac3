// A column of menu buttons and the loop every dialog runs over it: the cursor's button
// highlighted, a key read, the button drawn normal again, until Enter or Esc.
#pragma once

namespace setup {

struct MenuList {
  int x0;            // left pixel column of every button
  int y0;            // top row of the first button
  int centreColumn;  // byte column the labels are centred on
  int x1;            // right pixel column
  const char* const* labels;
  int count;
};

// Every button drawn normal (text 8 on 7).
void drawButtons(const MenuList& list);
// The menu loop from `cursor`, which follows the moves. The index Enter was pressed on, or -1
// for Esc.
int runMenu(const MenuList& list, int& cursor);

}  // namespace setup
