// The BIOS keyboard: the power-on INT 9 handler that fills the type-ahead ring, INT 16h, and
// the console key reads of the C library, all on the ring at 0x41E.
#pragma once
#include <cstdint>

namespace pc {

void biosKeyboardHandler();
// The (scan << 8 | character) word the BIOS stores for a make code, given the shift flags
// at 0x417 and whether an E0 prefix came before it; 0 when the key stores nothing.
uint16_t biosKeyWord(uint8_t code, bool extended, uint8_t flags);

}  // namespace pc

// The console's key-available test and character read (no echo). A key without a character
// reads as 0, then its scan code.
int kbhit();
int getch();
