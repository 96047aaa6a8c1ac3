// The headless host's input script and the key names on any text: a script either parses into
// events in time order or is refused with a message naming its line; a key name gives a set-1
// make code (1-7Fh) or none.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "pc/headless/input_script.h"
#include "pc/key_names.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const std::vector<pc::InputEvent> events = pc::parseInputScript(text);
    for (size_t i = 1; i < events.size(); ++i) check(events[i - 1].atNs <= events[i].atNs);
    for (const pc::InputEvent& e : events) check(e.atNs >= 0);
  } catch (const std::runtime_error& error) {
    check(std::string(error.what()).starts_with("input script line "));
  }
  // The first line alone as a key name.
  const std::string name = text.substr(0, text.find('\n'));
  if (const auto key = pc::keyByName(name)) check(key->code >= 1 && key->code <= 0x7F);
  return 0;
}
