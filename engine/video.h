// The game's video mode and the screen routines for plain 320-byte-wide mode-13h screens.
#pragma once
#include <cstdint>

#include "pc/interrupts.h"

// INT 10h with the caller's registers.
void callVideoBios(Registers& registers);
// Retunes mode 13h to 256 shown pixels a line.
void setMode256();
// CRTC offset register = width / 8: the distance between screen lines in memory.
void setLineWidth(int width);

// Routines for 320 × 200 byte-per-pixel screens and buffers. Every store that would land
// outside the 320 × 200 destination is dropped, so no argument can write out of bounds.
void putPixel320(int x, int y, uint8_t colour);
void blitPacked320(int x, int y, int width, int height, uint8_t* destination, const uint8_t* source);
void copyRect320(int x, int y, int width, int height, uint8_t* destination, const uint8_t* source);
// Line `row` of destination = source bytes shift … 319, then 0 … shift − 1 (shift taken mod 320).
void copyLineRotated320(int shift, int row, uint8_t* destination, const uint8_t* source);
void blitTransparent320(int x, int y, int width, int height, uint8_t* destination, const uint8_t* source);
// Stores colour in bytes x1 … x2 − 1 of line y; nothing when x2 ≤ x1.
void fillSpan320(int x1, int x2, int y, uint8_t colour, uint8_t* destination);
void setUnchainedMode();
// Waits for the end of the current vertical retrace, then for the start of the next.
void waitVerticalRetrace();
