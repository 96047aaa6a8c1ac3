// MIDI bytes into whole messages, as a synthesiser's input port reads them: running status,
// system-exclusive messages up to their F7, real-time bytes (F8-FF) ignored wherever they
// come. A data byte with no status to belong to is dropped.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pc {

class MidiParser {
 public:
  // Longer system-exclusive messages are dropped whole; no General MIDI one comes near.
  static constexpr size_t kLongestSysex = 256;

  // The message that `byte` completes, or an empty span. The span stays valid until the
  // next call.
  std::span<const uint8_t> feed(uint8_t byte);

 private:
  std::array<uint8_t, kLongestSysex> bytes_{};
  size_t length_ = 0;
  size_t wanted_ = 0;    // bytes of the message in progress, status included
  uint8_t running_ = 0;  // channel status that a data byte continues; 0 after system messages
  bool inSysex_ = false;
  bool sysexTooLong_ = false;
};

// Data bytes that follow a status byte (channel or system common); 0 for F0 and F7 and for
// the undefined F4 and F5.
size_t midiDataBytes(uint8_t status);

}  // namespace pc
