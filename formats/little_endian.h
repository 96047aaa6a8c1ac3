// Little-endian fields, as every file the game reads stores them.
#pragma once
#include <cstdint>

// p[0] | (p[1] << 8) is computed in int, so the high byte lands in bits 8 to 15; the cast keeps
// just those 16 bits.
inline uint16_t readLittle16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t readLittle32(const uint8_t* p) {
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

inline void writeLittle16(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

inline void writeLittle32(uint8_t* p, uint32_t value) {
  // Byte i takes bits 8i to 8i + 7, lowest byte first.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}
