#include "pc/key_names.h"

#include <cstdlib>
#include <map>

namespace pc {
namespace {

const std::map<std::string, KeyCode>& names() {
  static const auto* table = new std::map<std::string, KeyCode>([] {
    std::map<std::string, KeyCode> t;
    const auto add = [&t](const char* name, int code, bool extended = false) {
      t[name] = {static_cast<uint8_t>(code), extended};
    };
    const char* row1 = "1234567890";
    for (int i = 0; i < 10; ++i) add(std::string(1, row1[i]).c_str(), 0x02 + i);
    const char* letters[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const int firsts[] = {0x10, 0x1E, 0x2C};
    for (int r = 0; r < 3; ++r)
      for (int i = 0; letters[r][i]; ++i) add(std::string(1, letters[r][i]).c_str(), firsts[r] + i);
    add("esc", 0x01); add("minus", 0x0C); add("equals", 0x0D); add("backspace", 0x0E); add("tab", 0x0F);
    add("lbracket", 0x1A); add("rbracket", 0x1B); add("enter", 0x1C); add("lctrl", 0x1D);
    add("semicolon", 0x27); add("quote", 0x28); add("backquote", 0x29); add("lshift", 0x2A);
    add("backslash", 0x2B); add("comma", 0x33); add("period", 0x34); add("slash", 0x35);
    add("rshift", 0x36); add("kpmultiply", 0x37); add("lalt", 0x38); add("space", 0x39);
    add("capslock", 0x3A);
    for (int i = 0; i < 10; ++i) add(("f" + std::to_string(i + 1)).c_str(), 0x3B + i);
    add("numlock", 0x45); add("scrolllock", 0x46);
    add("kp7", 0x47); add("kp8", 0x48); add("kp9", 0x49); add("kpminus", 0x4A);
    add("kp4", 0x4B); add("kp5", 0x4C); add("kp6", 0x4D); add("kpplus", 0x4E);
    add("kp1", 0x4F); add("kp2", 0x50); add("kp3", 0x51); add("kp0", 0x52); add("kpperiod", 0x53);
    add("iso", 0x56); add("f11", 0x57); add("f12", 0x58);
    add("kpenter", 0x1C, true); add("rctrl", 0x1D, true); add("kpdivide", 0x35, true);
    add("ralt", 0x38, true); add("home", 0x47, true); add("up", 0x48, true); add("pgup", 0x49, true);
    add("left", 0x4B, true); add("right", 0x4D, true); add("end", 0x4F, true); add("down", 0x50, true);
    add("pgdn", 0x51, true); add("insert", 0x52, true); add("delete", 0x53, true);
    add("lwin", 0x5B, true); add("rwin", 0x5C, true); add("menu", 0x5D, true);
    return t;
  }());
  return *table;
}

}  // namespace

std::optional<KeyCode> keyByName(const std::string& name) {
  if (auto it = names().find(name); it != names().end()) return it->second;
  std::string number = name;
  bool extended = false;
  if (number.rfind("e0:", 0) == 0) {
    extended = true;
    number = number.substr(3);
  }
  if (number.empty() || number.size() > 6) return std::nullopt;
  char* end = nullptr;
  const long code = std::strtol(number.c_str(), &end, 0);
  if (*end || code < 1 || code > 0x7F) return std::nullopt;
  return KeyCode{static_cast<uint8_t>(code), extended};
}

}  // namespace pc
