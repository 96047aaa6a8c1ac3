/*
 * Maps a destination value to a byte of the target and writes a colour there, either always or
 * only over colour 29.
 */
#include "engine/recolour.h"

namespace {

constexpr uint8_t kRecoloured = 29;

uint8_t* pixelAt(const SpriteTarget& target, int64_t destination) {
  const int64_t at = destination - kSpriteBias;
  if (at < 0 || at >= int64_t{target.lines} * kSpriteLineBytes) return nullptr;
  return target.pixels + at;
}

void recolour(const SpriteTarget& target, int64_t destination, uint8_t colour) {
  uint8_t* pixel = pixelAt(target, destination);
  if (pixel && *pixel == kRecoloured) *pixel = colour;
}

void store(const SpriteTarget& target, int64_t destination, uint8_t colour) {
  if (uint8_t* pixel = pixelAt(target, destination)) *pixel = colour;
}

}  // namespace

void recolour29To23(const SpriteTarget& target, int64_t destination) { recolour(target, destination, 23); }
void recolour29To17(const SpriteTarget& target, int64_t destination) { recolour(target, destination, 17); }
void storeColour23(const SpriteTarget& target, int64_t destination) { store(target, destination, 23); }
void storeColour17(const SpriteTarget& target, int64_t destination) { store(target, destination, 17); }
