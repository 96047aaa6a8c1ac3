// The MPU-401's MIDI byte stream on any bytes: every message it hands to the synthesiser is
// whole: a channel or common message of its status's length, a system-exclusive one from F0 to
// F7 within the longest it takes, never a real-time byte.
#include <cstdint>

#include "pc/midi_parser.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pc::MidiParser parser;
  for (size_t i = 0; i < size; ++i) {
    const std::span<const uint8_t> message = parser.feed(data[i]);
    if (message.empty()) continue;
    const uint8_t status = message[0];
    check(status >= 0x80 && status < 0xF8);
    for (size_t k = 1; k < message.size(); ++k) check(message[k] < 0x80 || (status == 0xF0 && k + 1 == message.size()));
    if (status == 0xF0) {
      check(message.size() >= 2 && message.size() <= pc::MidiParser::kLongestSysex && message.back() == 0xF7);
    } else {
      check(message.size() == 1 + pc::midiDataBytes(status));
    }
  }
  return 0;
}
