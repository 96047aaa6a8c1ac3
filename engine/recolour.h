// One-pixel routines in the compiled-sprite convention that recolour instead of drawing a
// picture: given D, each works on the pixel at D − 128 of a 400-byte-wide target, skipped when
// that lies outside the target. No program calls them.
#pragma once
#include <cstdint>

#include "formats/frame.h"

// Colour 23 or 17, but only where the pixel already holds colour 29.
void recolour29To23(const SpriteTarget& target, int64_t destination);
void recolour29To17(const SpriteTarget& target, int64_t destination);
// Colour 23 or 17 whatever the pixel holds.
void storeColour23(const SpriteTarget& target, int64_t destination);
void storeColour17(const SpriteTarget& target, int64_t destination);
