/*
 * Maps the key names of input scripts to set-1 scan codes and an extended flag, which makes the
 * keyboard send an E0 prefix. The name table is built once, on first use, from the scan-code
 * constants. A name not in the table may still be written as a number, optionally prefixed "e0:".
 */
#include "pc/key_names.h"

#include <cstdlib>
#include <map>

#include "pc/scan_codes.h"

namespace pc {
namespace {

const std::map<std::string, KeyCode>& names() {
  // The table is allocated and never freed, so lookups stay valid even from static destructors.
  // Initialising the function-local static runs the lambda exactly once.
  static const auto* table = new std::map<std::string, KeyCode>([] {
    std::map<std::string, KeyCode> t;
    const auto add = [&t](const char* name, int code, bool extended = false) {
      // Assigning through operator[] means a later add of the same name would replace the earlier
      // one.
      t[name] = {static_cast<uint8_t>(code), extended};
    };
    using namespace scan;
    const char* row1 = "1234567890";
    // The digits take consecutive codes from kDigit1, so "0" (i = 9) gets kDigit1 + 9, after "9".
    for (int i = 0; i < 10; ++i) add(std::string(1, row1[i]).c_str(), kDigit1 + i);
    const char* letters[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const int firsts[] = {kQ, kA, kZ};
    // Each letter row counts up from its first key's code (q is kQ, w is kQ + 1), stopping at the
    // string's terminator.
    for (int r = 0; r < 3; ++r)
      for (int i = 0; letters[r][i]; ++i) add(std::string(1, letters[r][i]).c_str(), firsts[r] + i);
    add("esc", kEsc);
    add("minus", kMinus);
    add("equals", kEquals);
    add("backspace", kBackspace);
    add("tab", kTab);
    add("lbracket", kLeftBracket);
    add("rbracket", kRightBracket);
    add("enter", kEnter);
    add("lctrl", kCtrl);
    add("semicolon", kSemicolon);
    add("quote", kQuote);
    add("backquote", kBackquote);
    add("lshift", kLeftShift);
    add("backslash", kBackslash);
    add("comma", kComma);
    add("period", kPeriod);
    add("slash", kSlash);
    add("rshift", kRightShift);
    add("kpmultiply", kKeypadMultiply);
    add("lalt", kAlt);
    add("space", kSpace);
    add("capslock", kCapsLock);
    // Only f1 to f10 are counted from kF1; f11 and f12 have their own codes below.
    for (int i = 0; i < 10; ++i) add(("f" + std::to_string(i + 1)).c_str(), kF1 + i);
    add("numlock", kNumLock);
    add("scrolllock", kScrollLock);
    add("kp7", kKeypad7);
    add("kp8", kKeypad8);
    add("kp9", kKeypad9);
    add("kpminus", kKeypadMinus);
    add("kp4", kKeypad4);
    add("kp5", kKeypad5);
    add("kp6", kKeypad6);
    add("kpplus", kKeypadPlus);
    add("kp1", kKeypad1);
    add("kp2", kKeypad2);
    add("kp3", kKeypad3);
    add("kp0", kKeypad0);
    add("kpperiod", kKeypadPeriod);
    add("iso", kIso);
    add("f11", kF11);
    add("f12", kF12);
    // These keys are marked extended, so pressing them sends E0 first.
    add("kpenter", kKeypadEnter, true);
    add("rctrl", kRightCtrl, true);
    add("kpdivide", kKeypadDivide, true);
    add("ralt", kRightAlt, true);
    add("home", kHome, true);
    add("up", kUp, true);
    add("pgup", kPageUp, true);
    add("left", kLeft, true);
    add("right", kRight, true);
    add("end", kEnd, true);
    add("down", kDown, true);
    add("pgdn", kPageDown, true);
    add("insert", kInsert, true);
    add("delete", kDelete, true);
    add("lwin", kLeftWindows, true);
    add("rwin", kRightWindows, true);
    add("menu", kMenu, true);
    return t;
  }());
  return *table;
}

}  // namespace

std::optional<KeyCode> keyByName(const std::string& name) {
  // Names are tried first, so "a" is the letter and never the number.
  if (auto it = names().find(name); it != names().end()) return it->second;
  std::string number = name;
  bool extended = false;
  // rfind at position 0 tests only whether the name starts with "e0:".
  if (number.rfind("e0:", 0) == 0) {
    extended = true;
    number = number.substr(3);
  }
  // At most six characters are read as a number, enough for a code like "0x0048".
  if (number.empty() || number.size() > 6) return std::nullopt;
  char* end = nullptr;
  const long code = std::strtol(number.c_str(), &end, 0);
  // The code must lie from 1 up to, but not including, scan::kCodes. For example, "e0:0x48" gives
  // code 72, extended, and "72" gives the same code, not extended.
  if (*end || code < 1 || code >= scan::kCodes) return std::nullopt;
  return KeyCode{static_cast<uint8_t>(code), extended};
}

}  // namespace pc
