// Names of the keys of a 102/105-key keyboard and their set-1 codes, for input scripts.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace pc {

struct KeyCode {
  uint8_t code;
  bool extended;  // sent behind an E0 byte
};

// A name ("esc", "up", "kp8", "rctrl", "a") or a code ("0x48", "e0:0x48", "72").
std::optional<KeyCode> keyByName(const std::string& name);

}  // namespace pc
