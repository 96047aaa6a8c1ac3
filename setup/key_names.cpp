/*
 * Builds a table of key names by scan code at compile time, each name padded to the same width,
 * and hands out an entry by code, or a blank string for any code outside the table.
 */
#include "setup/key_names.h"

#include <cstddef>

namespace setup {
namespace {

// clang-format off
constexpr const char* kNames[kNamedKeys] = {
    "(null)", "ESC", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", "BackSpace", "TAB",
    "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "[", "]", "ENTER", "CTRL",
    "A", "S", "D", "F", "G", "H", "J", "K", "L", ";", "'", "`", "L-SHIFT", "\\",
    "Z", "X", "C", "V", "B", "N", "M", ",", ".", "/", "R-SHIFT", "PrtScr", "ALT", "SPACE", "CapsLock",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "NumLock", "ScrollLock",
    "HOME", "UP", "PgUp", "- (keypad)", "LEFT", "5 (keypad)", "RIGHT", "+ (keypad)", "END", "DOWN", "PgDn",
    "INS", "DEL"};
// clang-format on

constexpr char kNoName[] = "             ";
static_assert(sizeof kNoName == 14);

consteval std::array<std::array<char, 14>, kNamedKeys> padded() {
  std::array<std::array<char, 14>, kNamedKeys> out{};
  for (size_t code = 0; code < out.size(); ++code) {
    std::array<char, 14>& entry = out[code];
    entry.fill(' ');
    entry[13] = '\0';
    const char* name = kNames[code];
    for (size_t i = 0; name[i]; ++i) {
      // A throw in a consteval function stops the build, so no name can reach the NUL at index 13;
      // "BackSpace" fills columns 1-9.
      if (i + 1 >= 13) throw "a key name longer than 12 characters";
      entry[i + 1] = name[i];
    }
  }
  return out;
}

}  // namespace

const std::array<std::array<char, 14>, kNamedKeys> keyNames = padded();

const char* keyName(int code) {
  // Negative codes get the blank string as well.
  return code >= 0 && code < kNamedKeys ? keyNames[static_cast<size_t>(code)].data() : kNoName;
}

}  // namespace setup
