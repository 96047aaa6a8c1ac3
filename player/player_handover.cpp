/*
 * Converts the hand-over record to and from bytes, each field one little-endian 32-bit word in the
 * order fields lists, and clamps read values into the game's ranges.
 */
#include "player/player_handover.h"

#include <algorithm>

#include "formats/little_endian.h"

namespace {

// The fields in file order.
std::array<int32_t*, kPlayerHandoverWords> fields(PlayerHandover& s) {
  return {&s.shipType,           &s.shotLevel,        &s.spreadLevel,     &s.mainWeapon,  &s.sideWeapon,
          &s.homingMissileLevel, &s.homingLaserLevel, &s.arcMissileLevel, &s.shieldState, &s.variant};
}

}  // namespace

std::array<uint8_t, kPlayerHandoverSize> encodePlayerHandover(const PlayerHandover& state) {
  // A copy, because fields needs a non-const record to point into.
  PlayerHandover copy = state;
  std::array<uint8_t, kPlayerHandoverSize> bytes{};
  const auto f = fields(copy);
  for (size_t i = 0; i < kPlayerHandoverWords; ++i) writeLittle32(&bytes[4 * i], static_cast<uint32_t>(*f[i]));
  return bytes;
}

size_t decodePlayerHandover(std::span<const uint8_t> bytes, PlayerHandover& state) {
  // A trailing partial word is ignored and extra bytes go unread: 22 bytes give 5 words, leaving
  // the last five fields as they were.
  const size_t words = std::min(bytes.size() / 4, kPlayerHandoverWords);
  const auto f = fields(state);
  for (size_t i = 0; i < words; ++i) *f[i] = static_cast<int32_t>(readLittle32(&bytes[4 * i]));
  return words;
}

void clampPlayerHandover(PlayerHandover& s) {
  s.shipType = std::clamp(s.shipType, 1, 2);
  // Ship 1's level is its burst length, ship 2's its volley pattern.
  s.shotLevel = s.shipType == 1 ? std::clamp(s.shotLevel, 5, 13) : std::clamp(s.shotLevel, 0, 5);
  s.spreadLevel = std::clamp(s.spreadLevel, 0, 4);
  s.mainWeapon = std::clamp(s.mainWeapon, 0, 1);
  s.sideWeapon = std::clamp(s.sideWeapon, 0, 2);
  s.homingMissileLevel = std::clamp(s.homingMissileLevel, 1, 3);
  s.homingLaserLevel = std::clamp(s.homingLaserLevel, 1, 4);
  s.arcMissileLevel = std::clamp(s.arcMissileLevel, 1, 3);
  s.shieldState = std::clamp(s.shieldState, 0, 2);
  s.variant = std::clamp(s.variant, 0, 1);
}
