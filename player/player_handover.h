// The ship state that travels from one stage program to the next: "$$1.$$$" for player 1,
// "$$2.$$$" for player 2, ten little-endian int32 words and nothing else.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct PlayerHandover {
  int32_t shipType = 1;
  int32_t shotLevel = 5;
  int32_t spreadLevel = 0;
  int32_t mainWeapon = 0;
  int32_t sideWeapon = 2;
  int32_t homingMissileLevel = 1;
  int32_t homingLaserLevel = 1;
  int32_t arcMissileLevel = 1;
  int32_t shieldState = 0;
  int32_t variant = 0;
};

constexpr size_t kPlayerHandoverWords = 10;
constexpr size_t kPlayerHandoverSize = 4 * kPlayerHandoverWords;

std::array<uint8_t, kPlayerHandoverSize> encodePlayerHandover(const PlayerHandover& state);
// The whole words `bytes` holds replace the record's fields in file order; the others keep
// their values. Returns how many words were read.
size_t decodePlayerHandover(std::span<const uint8_t> bytes, PlayerHandover& state);
// Every field into the range the game itself writes, so a hand-edited file cannot make the ship
// index outside its image sets, its volley table or its launchers' tables.
void clampPlayerHandover(PlayerHandover& state);
