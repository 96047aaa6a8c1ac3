// Standard MIDI Files for tests, made byte by byte so a fixture can be as broken as it needs.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace smf {

using Bytes = std::vector<uint8_t>;

inline Bytes varLen(uint32_t value) {
  Bytes out{static_cast<uint8_t>(value & 0x7F)};
  while (value >>= 7) out.insert(out.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
  return out;
}

inline void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// A delta time followed by the event's bytes.
inline Bytes event(uint32_t delta, std::initializer_list<uint8_t> bytes) {
  Bytes out = varLen(delta);
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

inline Bytes tempo(uint32_t delta, uint32_t microseconds) {
  return event(delta, {0xFF, 0x51, 0x03, static_cast<uint8_t>(microseconds >> 16),
                       static_cast<uint8_t>(microseconds >> 8), static_cast<uint8_t>(microseconds)});
}

inline Bytes endOfTrack(uint32_t delta = 0) { return event(delta, {0xFF, 0x2F, 0x00}); }

// Events joined into one track body.
inline Bytes track(std::initializer_list<Bytes> events) {
  Bytes out;
  for (const Bytes& e : events) append(out, e);
  return out;
}

inline void putBig(Bytes& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// "MThd" with `declared` tracks (the number of bodies when negative), then each body in an
// "MTrk" chunk of its own length.
inline Bytes file(uint16_t division, const std::vector<Bytes>& tracks, int declared = -1) {
  Bytes out{'M', 'T', 'h', 'd'};
  putBig(out, 6, 4);
  putBig(out, tracks.size() > 1 ? 1 : 0, 2);
  putBig(out, static_cast<uint32_t>(declared < 0 ? tracks.size() : static_cast<size_t>(declared)), 2);
  putBig(out, division, 2);
  for (const Bytes& body : tracks) {
    append(out, {'M', 'T', 'r', 'k'});
    putBig(out, static_cast<uint32_t>(body.size()), 4);
    append(out, body);
  }
  return out;
}

}  // namespace smf
