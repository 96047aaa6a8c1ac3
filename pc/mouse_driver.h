// The INT 33h mouse driver. Motion arrives in mickeys, buttons as presses and releases; the
// program's event callback is called at poll points: one call per button change, in order,
// and the motion since the last poll point in one call.
#pragma once
#include <cstdint>

#include "pc/interrupts.h"

namespace pc {

enum MouseButton { kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2 };

void mouseMove(int mickeysX, int mickeysY);
void mouseButton(MouseButton button, bool down);
// Whether the program has a callback installed (the window host captures the pointer then).
bool mouseCallbackInstalled();

}  // namespace pc

// The driver calls this with AX = condition bits, BX = buttons, CX = x, DX = y, SI and DI the
// horizontal and vertical mickey counts. Installed by function 0Ch with `buffer` pointing at it.
using MouseCallback = void (*)(const Registers& registers);
