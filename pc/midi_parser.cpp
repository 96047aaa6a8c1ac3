#include "pc/midi_parser.h"

namespace pc {

size_t midiDataBytes(uint8_t status) {
  switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
      return 1;
    case 0xF0:
      if (status == 0xF1 || status == 0xF3) return 1;
      if (status == 0xF2) return 2;
      return 0;
    default:
      return status >= 0x80 ? 2 : 0;
  }
}

std::span<const uint8_t> MidiParser::feed(uint8_t byte) {
  if (byte >= 0xF8) return {};  // clock, start, stop, active sensing, reset: nothing we play
  if (inSysex_) {
    if (byte < 0x80) {
      if (length_ < bytes_.size()) {
        bytes_[length_++] = byte;
      } else {
        sysexTooLong_ = true;
      }
      return {};
    }
    // F7 ends it; any other status ends it too, but then what came is not a whole message.
    inSysex_ = false;
    if (byte == 0xF7 && !sysexTooLong_ && length_ < bytes_.size()) {
      bytes_[length_++] = byte;
      const size_t complete = length_;
      length_ = 0;
      return {bytes_.data(), complete};
    }
    length_ = 0;
    if (byte == 0xF7) return {};
  }
  if (byte >= 0x80) {
    length_ = 0;
    if (byte == 0xF0) {
      running_ = 0;
      inSysex_ = true;
      sysexTooLong_ = false;
      bytes_[length_++] = byte;
      return {};
    }
    running_ = byte < 0xF0 ? byte : 0;  // system common messages cancel running status
    wanted_ = 1 + midiDataBytes(byte);
    bytes_[length_++] = byte;
    if (wanted_ == 1) {
      length_ = 0;
      return byte == 0xF6 ? std::span<const uint8_t>(bytes_.data(), 1) : std::span<const uint8_t>{};
    }
    return {};
  }
  if (length_ == 0) {
    if (!running_) return {};
    bytes_[length_++] = running_;
    wanted_ = 1 + midiDataBytes(running_);
  }
  bytes_[length_++] = byte;
  if (length_ < wanted_) return {};
  const size_t complete = length_;
  length_ = 0;
  return {bytes_.data(), complete};
}

}  // namespace pc
