/*
 * Maps each SDL scancode to the set-1 code a PC keyboard would send for that key, with whether it
 * comes behind an E0 byte. A fixed list of rows pairs the two. The first lookup turns that list
 * into an array indexed by SDL scancode, and every later lookup is a bounds check and one index.
 * Keys missing from the list stay empty and are reported as having no code.
 */
#include "pc/sdl/keymap.h"

#include <array>

#include "pc/scan_codes.h"

namespace pc {
namespace {

// One row of the list: the host key, its set-1 make code, and whether the PC sends that code
// behind E0.
struct Entry {
  SDL_Scancode scancode;
  uint8_t code;
  bool extended;
};

// Each listed scancode appears once. A scancode listed twice would take its later row, because the
// build loop overwrites earlier ones. Digits and F1 to F9 count up from their first code:
// SDL_SCANCODE_5 gives kDigit1 + 4 = 0x06, and F9 gives kF1 + 8 = 0x43. The rows marked true reuse
// a twin's code: SDL_SCANCODE_UP gives 0x48, the same as keypad 8, and only the extended flag
// tells the two apart. Pause has no row, so it gets no code.
constexpr Entry kKeys[] = {
    {SDL_SCANCODE_ESCAPE, scan::kEsc, false},
    {SDL_SCANCODE_1, scan::kDigit1, false},
    {SDL_SCANCODE_2, scan::kDigit1 + 1, false},
    {SDL_SCANCODE_3, scan::kDigit1 + 2, false},
    {SDL_SCANCODE_4, scan::kDigit1 + 3, false},
    {SDL_SCANCODE_5, scan::kDigit1 + 4, false},
    {SDL_SCANCODE_6, scan::kDigit1 + 5, false},
    {SDL_SCANCODE_7, scan::kDigit1 + 6, false},
    {SDL_SCANCODE_8, scan::kDigit1 + 7, false},
    {SDL_SCANCODE_9, scan::kDigit1 + 8, false},
    {SDL_SCANCODE_0, scan::kDigit1 + 9, false},
    {SDL_SCANCODE_MINUS, scan::kMinus, false},
    {SDL_SCANCODE_EQUALS, scan::kEquals, false},
    {SDL_SCANCODE_BACKSPACE, scan::kBackspace, false},
    {SDL_SCANCODE_TAB, scan::kTab, false},
    {SDL_SCANCODE_Q, scan::kQ, false},
    {SDL_SCANCODE_W, scan::kW, false},
    {SDL_SCANCODE_E, scan::kE, false},
    {SDL_SCANCODE_R, scan::kR, false},
    {SDL_SCANCODE_T, scan::kT, false},
    {SDL_SCANCODE_Y, scan::kY, false},
    {SDL_SCANCODE_U, scan::kU, false},
    {SDL_SCANCODE_I, scan::kI, false},
    {SDL_SCANCODE_O, scan::kO, false},
    {SDL_SCANCODE_P, scan::kP, false},
    {SDL_SCANCODE_LEFTBRACKET, scan::kLeftBracket, false},
    {SDL_SCANCODE_RIGHTBRACKET, scan::kRightBracket, false},
    {SDL_SCANCODE_RETURN, scan::kEnter, false},
    {SDL_SCANCODE_LCTRL, scan::kCtrl, false},
    {SDL_SCANCODE_A, scan::kA, false},
    {SDL_SCANCODE_S, scan::kS, false},
    {SDL_SCANCODE_D, scan::kD, false},
    {SDL_SCANCODE_F, scan::kF, false},
    {SDL_SCANCODE_G, scan::kG, false},
    {SDL_SCANCODE_H, scan::kH, false},
    {SDL_SCANCODE_J, scan::kJ, false},
    {SDL_SCANCODE_K, scan::kK, false},
    {SDL_SCANCODE_L, scan::kL, false},
    {SDL_SCANCODE_SEMICOLON, scan::kSemicolon, false},
    {SDL_SCANCODE_APOSTROPHE, scan::kQuote, false},
    {SDL_SCANCODE_GRAVE, scan::kBackquote, false},
    {SDL_SCANCODE_LSHIFT, scan::kLeftShift, false},
    {SDL_SCANCODE_BACKSLASH, scan::kBackslash, false},
    {SDL_SCANCODE_Z, scan::kZ, false},
    {SDL_SCANCODE_X, scan::kX, false},
    {SDL_SCANCODE_C, scan::kC, false},
    {SDL_SCANCODE_V, scan::kV, false},
    {SDL_SCANCODE_B, scan::kB, false},
    {SDL_SCANCODE_N, scan::kN, false},
    {SDL_SCANCODE_M, scan::kM, false},
    {SDL_SCANCODE_COMMA, scan::kComma, false},
    {SDL_SCANCODE_PERIOD, scan::kPeriod, false},
    {SDL_SCANCODE_SLASH, scan::kSlash, false},
    {SDL_SCANCODE_RSHIFT, scan::kRightShift, false},
    {SDL_SCANCODE_KP_MULTIPLY, scan::kKeypadMultiply, false},
    {SDL_SCANCODE_LALT, scan::kAlt, false},
    {SDL_SCANCODE_SPACE, scan::kSpace, false},
    {SDL_SCANCODE_CAPSLOCK, scan::kCapsLock, false},
    {SDL_SCANCODE_F1, scan::kF1, false},
    {SDL_SCANCODE_F2, scan::kF1 + 1, false},
    {SDL_SCANCODE_F3, scan::kF1 + 2, false},
    {SDL_SCANCODE_F4, scan::kF1 + 3, false},
    {SDL_SCANCODE_F5, scan::kF1 + 4, false},
    {SDL_SCANCODE_F6, scan::kF1 + 5, false},
    {SDL_SCANCODE_F7, scan::kF1 + 6, false},
    {SDL_SCANCODE_F8, scan::kF1 + 7, false},
    {SDL_SCANCODE_F9, scan::kF1 + 8, false},
    {SDL_SCANCODE_F10, scan::kF10, false},
    {SDL_SCANCODE_NUMLOCKCLEAR, scan::kNumLock, false},
    {SDL_SCANCODE_SCROLLLOCK, scan::kScrollLock, false},
    {SDL_SCANCODE_KP_7, scan::kKeypad7, false},
    {SDL_SCANCODE_KP_8, scan::kKeypad8, false},
    {SDL_SCANCODE_KP_9, scan::kKeypad9, false},
    {SDL_SCANCODE_KP_MINUS, scan::kKeypadMinus, false},
    {SDL_SCANCODE_KP_4, scan::kKeypad4, false},
    {SDL_SCANCODE_KP_5, scan::kKeypad5, false},
    {SDL_SCANCODE_KP_6, scan::kKeypad6, false},
    {SDL_SCANCODE_KP_PLUS, scan::kKeypadPlus, false},
    {SDL_SCANCODE_KP_1, scan::kKeypad1, false},
    {SDL_SCANCODE_KP_2, scan::kKeypad2, false},
    {SDL_SCANCODE_KP_3, scan::kKeypad3, false},
    {SDL_SCANCODE_KP_0, scan::kKeypad0, false},
    {SDL_SCANCODE_KP_PERIOD, scan::kKeypadPeriod, false},
    {SDL_SCANCODE_NONUSBACKSLASH, scan::kIso, false},
    {SDL_SCANCODE_F11, scan::kF11, false},
    {SDL_SCANCODE_F12, scan::kF12, false},
    {SDL_SCANCODE_KP_ENTER, scan::kKeypadEnter, true},
    {SDL_SCANCODE_RCTRL, scan::kRightCtrl, true},
    {SDL_SCANCODE_KP_DIVIDE, scan::kKeypadDivide, true},
    {SDL_SCANCODE_RALT, scan::kRightAlt, true},
    {SDL_SCANCODE_HOME, scan::kHome, true},
    {SDL_SCANCODE_UP, scan::kUp, true},
    {SDL_SCANCODE_PAGEUP, scan::kPageUp, true},
    {SDL_SCANCODE_LEFT, scan::kLeft, true},
    {SDL_SCANCODE_RIGHT, scan::kRight, true},
    {SDL_SCANCODE_END, scan::kEnd, true},
    {SDL_SCANCODE_DOWN, scan::kDown, true},
    {SDL_SCANCODE_PAGEDOWN, scan::kPageDown, true},
    {SDL_SCANCODE_INSERT, scan::kInsert, true},
    {SDL_SCANCODE_DELETE, scan::kDelete, true},
    {SDL_SCANCODE_LGUI, scan::kLeftWindows, true},
    {SDL_SCANCODE_RGUI, scan::kRightWindows, true},
    {SDL_SCANCODE_APPLICATION, scan::kMenu, true},
};

// Built on the first call through a function-local static, so initialisation happens once even if
// threads race. The array is allocated on the heap and never destroyed, so it outlives the run.
const std::array<std::optional<KeyCode>, SDL_NUM_SCANCODES>& table() {
  static const auto* t = [] {
    auto* built = new std::array<std::optional<KeyCode>, SDL_NUM_SCANCODES>{};
    // Every slot starts empty. Each row fills only the slot of its own scancode, and every other
    // slot remains nullopt.
    for (const Entry& e : kKeys) (*built)[e.scancode] = KeyCode{e.code, e.extended};
    return built;
  }();
  return *t;
}

}  // namespace

// SDL_Scancode is an enum that may hold any int, so values below 0 or at or above
// SDL_NUM_SCANCODES return nothing rather than index outside the array. In-range keys without a
// row also return nothing.
std::optional<KeyCode> setOneCode(SDL_Scancode scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return std::nullopt;
  return table()[scancode];
}

}  // namespace pc
