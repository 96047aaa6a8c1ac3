// The back buffer every sprite is drawn into, and the pointers that place the view in it.
//
// viewRing is 616 lines of 400 bytes: columns 40-359 hold the 320-pixel playfield and 40 columns
// on either side are margin; lines 100-515 hold the ring of 416 positions (two copies of 208
// lines), with 100 lines of margin above and below. Images partly off the playfield land in the
// margins and are never shown.
#pragma once
#include <cstdint>

#include "engine/frame.h"

constexpr int32_t kViewLineBytes = kSpriteLineBytes;
constexpr int32_t kViewLines = 616;
// From viewOrigin to view row 0, playfield column 0: 100 margin lines and 40 margin columns.
constexpr int32_t kViewCorner = 100 * kViewLineBytes + 40;

extern uint8_t viewRing[kViewLines * kViewLineBytes];
// Ring position of the view's top line, 0-207.
extern int32_t scrollLine;
// viewRing + scrollLine × 400: the base the view's rows are addressed from.
extern uint8_t* viewOrigin;
// Left edge of the 256-pixel screen window inside the 320-pixel playfield.
extern int32_t cameraX;

// Draws a compiled sprite with its top-left corner at playfield column x, view row y. The stores
// are clipped to viewRing, so an image far outside the margins touches nothing; one inside them
// draws exactly as its routine says.
void drawSprite(int32_t x, int32_t y, const CompiledSprite* sprite);
