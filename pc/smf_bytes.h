// The two number forms of a Standard MIDI File, for the writers of .mid files: big-endian fixed
// fields, and the variable-length quantity, which the format caps at four bytes (0x0FFFFFFF);
// larger values are written as that cap rather than overrunning the encoder.
#pragma once
#include <cstdint>
#include <vector>

constexpr uint64_t kSmfMaxVarLen = 0x0FFFFFFF;

inline void putSmfVarLen(std::vector<uint8_t>& out, uint64_t value) {
  if (value > kSmfMaxVarLen) value = kSmfMaxVarLen;
  uint8_t bytes[4];
  int n = 0;
  bytes[n++] = static_cast<uint8_t>(value & 0x7F);
  while (value >>= 7) bytes[n++] = static_cast<uint8_t>(0x80 | (value & 0x7F));
  while (n) out.push_back(bytes[--n]);
}

inline void putSmfBig(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
