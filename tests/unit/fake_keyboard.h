// A stand-in for the BIOS keyboard service in unit tests of code that reads keys through
// INT 16h: keys wait in the BIOS type-ahead ring at 0x41E, and the keys a test "types" arrive
// there one at a time while the code under test polls, as a user's would.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>

#include "pc/scan_codes.h"

namespace fake_keyboard {

// A key the user strikes: its BIOS word, or for the keypad's 8 and 2 the scan code alone,
// turned into a word by NumLock at the moment the key arrives.
struct Key {
  uint16_t word = 0;
  bool keypad = false;
};
constexpr Key kUp{scan::keyWord(scan::kUp)}, kDown{scan::keyWord(scan::kDown)}, kLeft{scan::keyWord(scan::kLeft)},
    kRight{scan::keyWord(scan::kRight)}, kEsc{scan::keyWord(scan::kEsc, '\x1b')},
    kEnter{scan::keyWord(scan::kEnter, '\r')};
constexpr Key kKeypad8{scan::kKeypad8, true}, kKeypad2{scan::kKeypad2, true};
constexpr Key typed(char c, uint8_t code) { return Key{scan::keyWord(code, c)}; }

// Thrown when the code under test asks for a key after the last one: a test never hangs.
struct OutOfKeys {};

// Installs the service (after pc::resetForTest) with these keys still to be typed.
void install(std::deque<Key> keys);
// Puts a word straight into the ring, as if typed before the code under test ran.
void typeAhead(uint16_t word);
bool ringEmpty();
// Runs once, at the first time the code under test waits for a key.
void atFirstWait(std::function<void()> action);

}  // namespace fake_keyboard
