// Set-1 scan codes: the make code of each key of a 102/105-key keyboard, as the keyboard
// controller hands it over (its break code adds 0x80). The grey cursor and editing keys, right
// Ctrl and Alt, keypad Enter and keypad / send the code of their keypad or main-block twin
// behind an E0 byte: kUp is kKeypad8 sent extended. Every place that names a key takes its
// code from here.
#pragma once
#include <cstdint>

namespace scan {

// Codes run 0x01-0x7F: tables indexed by code hold this many entries.
inline constexpr int kCodes = 128;
inline constexpr uint8_t kBreakBit = 0x80;
inline constexpr uint8_t kExtendedPrefix = 0xE0;

inline constexpr uint8_t kEsc = 0x01;
// 1 2 3 4 5 6 7 8 9 0 run on from here.
inline constexpr uint8_t kDigit1 = 0x02;
inline constexpr uint8_t kMinus = 0x0C, kEquals = 0x0D, kBackspace = 0x0E, kTab = 0x0F;
inline constexpr uint8_t kQ = 0x10, kW = 0x11, kE = 0x12, kR = 0x13, kT = 0x14, kY = 0x15, kU = 0x16, kI = 0x17,
                         kO = 0x18, kP = 0x19;
inline constexpr uint8_t kLeftBracket = 0x1A, kRightBracket = 0x1B, kEnter = 0x1C, kCtrl = 0x1D;
inline constexpr uint8_t kA = 0x1E, kS = 0x1F, kD = 0x20, kF = 0x21, kG = 0x22, kH = 0x23, kJ = 0x24, kK = 0x25,
                         kL = 0x26;
inline constexpr uint8_t kSemicolon = 0x27, kQuote = 0x28, kBackquote = 0x29, kLeftShift = 0x2A, kBackslash = 0x2B;
inline constexpr uint8_t kZ = 0x2C, kX = 0x2D, kC = 0x2E, kV = 0x2F, kB = 0x30, kN = 0x31, kM = 0x32;
inline constexpr uint8_t kComma = 0x33, kPeriod = 0x34, kSlash = 0x35, kRightShift = 0x36, kKeypadMultiply = 0x37;
inline constexpr uint8_t kAlt = 0x38, kSpace = 0x39, kCapsLock = 0x3A;
// F1 … F10 run on from here.
inline constexpr uint8_t kF1 = 0x3B, kF10 = 0x44;
inline constexpr uint8_t kNumLock = 0x45, kScrollLock = 0x46;
// The keypad, 7 8 9 - 4 5 6 + 1 2 3 0 . in code order.
inline constexpr uint8_t kKeypad7 = 0x47, kKeypad8 = 0x48, kKeypad9 = 0x49, kKeypadMinus = 0x4A, kKeypad4 = 0x4B,
                         kKeypad5 = 0x4C, kKeypad6 = 0x4D, kKeypadPlus = 0x4E, kKeypad1 = 0x4F, kKeypad2 = 0x50,
                         kKeypad3 = 0x51, kKeypad0 = 0x52, kKeypadPeriod = 0x53;
inline constexpr uint8_t kIso = 0x56, kF11 = 0x57, kF12 = 0x58;

// Behind E0: the grey keys share their keypad twin's code.
inline constexpr uint8_t kHome = kKeypad7, kUp = kKeypad8, kPageUp = kKeypad9, kLeft = kKeypad4, kRight = kKeypad6,
                         kEnd = kKeypad1, kDown = kKeypad2, kPageDown = kKeypad3, kInsert = kKeypad0,
                         kDelete = kKeypadPeriod;
inline constexpr uint8_t kKeypadEnter = kEnter, kRightCtrl = kCtrl, kKeypadDivide = kSlash, kRightAlt = kAlt;
inline constexpr uint8_t kLeftWindows = 0x5B, kRightWindows = 0x5C, kMenu = 0x5D;

// The word the BIOS keeps for a key in its type-ahead ring: the scan code high, the character
// (0 for none) low.
constexpr uint16_t keyWord(uint8_t code, char character = 0) {
  return static_cast<uint16_t>(code << 8 | static_cast<uint8_t>(character));
}

}  // namespace scan
