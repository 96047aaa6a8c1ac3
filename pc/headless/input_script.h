// The headless host's input script: timed key, mouse and joystick events, one a line.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pc {

struct InputEvent {
  int64_t atNs;
  std::string text;               // the line as written, for the trace
  std::function<void()> deliver;  // what the event does to the devices
};

// Parses a script; throws std::runtime_error naming the line on anything it cannot read.
std::vector<InputEvent> parseInputScript(const std::string& text);

}  // namespace pc
