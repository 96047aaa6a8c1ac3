// The game port at 0x201 with up to two game controllers, A and B. A write starts the four
// one-shots; each axis bit then reads 1 for a number of port reads that grows with the stick's
// deflection. Buttons read active low.
#pragma once
#include <cstdint>

namespace pc {

// Stick positions are −32768 … 32767 per axis; buttons 0 and 1 are fire and bomb.
void joystickPlug(int stick, bool plugged);
void joystickAxis(int stick, int axis, int value);
void joystickButton(int stick, int button, bool down);

// The one-shot's length in port reads for a stick position: r = 288 + a × 275 / 32768, P = 2(r − 1).
int gamePortPulseReads(int position);

}  // namespace pc
