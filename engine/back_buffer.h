// The back buffer every sprite is drawn into, the clean ground under it, and the pointers that
// place the view in both.
//
// viewRing is 616 lines of 400 bytes: columns 40-359 hold the 320-pixel playfield and 40 columns
// on either side are margin; lines 100-515 hold the ring of 416 positions (two copies of 208
// lines), with 100 lines of margin above and below. Images partly off the playfield land in the
// margins and are never shown. backgroundRing is the same ring of 416 positions without
// margins: the ground as the tile map scrolled it in, without sprites.
//
// The playfield line at ring position p (0-207) is stored again at p + 208, so the 200 view rows
// from any top position 0-207 lie one after the other in memory.
#pragma once
#include <cstdint>

#include "engine/profile.h"
#include "formats/frame.h"

constexpr int32_t kViewLineBytes = kSpriteLineBytes;
constexpr int32_t kViewLines = 616;
// From viewOrigin to view row 0, playfield column 0: 100 margin lines and 40 margin columns.
constexpr int32_t kViewCorner = 100 * kViewLineBytes + 40;
constexpr int32_t kPlayfieldWidth = 320;
constexpr int32_t kViewRows = 200;
constexpr int32_t kScreenWidth = 256;
// The screen: 256 × 200 bytes at this linear address.
constexpr uint32_t kScreenAddress = 0xA0000;
constexpr int32_t kRingPositions = 416;
constexpr int32_t kRingHalf = 208;
// The view's top row sits at this ring position when the program starts.
constexpr int32_t kFirstScrollLine = 200;

extern uint8_t viewRing[kViewLines * kViewLineBytes];
extern uint8_t backgroundRing[kRingPositions * kPlayfieldWidth];
// Ring position of the view's top line, 0-207.
extern int32_t scrollLine;
// viewRing + scrollLine × 400: the base the view's rows are addressed from.
extern uint8_t* viewOrigin;
// backgroundRing + scrollLine × 320: the ground line under the view's top row.
extern uint8_t* backgroundLine;
// Left edge of the 256-pixel screen window inside the 320-pixel playfield.
extern int32_t cameraX;

// viewOrigin and backgroundLine from scrollLine.
void pointAtScrollLine();

// How drawSprite places runs that reach past the ends of their view lines; installed with the
// engine profile, stage 2's until then.
extern SpriteRows spriteRows;

// Draws a compiled sprite with its top-left corner at playfield column x, view row y. Nothing is
// stored outside viewRing. Cut at line ends, each run is cut at the ends of its own 400-byte
// view line, so an image past the margins touches only its own rows and one far outside touches
// nothing; placed by address, a run past a line's end goes on in the line beside it. An image
// inside the margins draws exactly as its routine says either way.
void drawSprite(int32_t x, int32_t y, const CompiledSprite* sprite);

// The 256 × 200 window from playfield column `camera` of the view at `view` (viewOrigin) to the
// screen at 0xA0000, 256 bytes a line. Plain memory: no port is touched, nothing waits.
void presentFrame(const uint8_t* view, int32_t camera);

// count 32-bit words from source to destination.
void copyDwords(void* destination, const void* source, int32_t count);

// The shadow of an image at playfield x, view row y: each span's pixels become the clean
// ground under them + 2 (wrapping past 255), whatever sprite lies there. A pixel is skipped when
// its view column lies outside 0-399 of its line or its line outside viewRing, or when its ground
// column lies outside 0-319 of its line or its line outside backgroundRing.
void drawShadowSpans(int32_t x, int32_t y, const ShadowSpanList* spans);

// View rows first … last (inclusive) into the same rows of the ground. Rows outside the ring
// are left alone.
void storeRows(int32_t first, int32_t last);
// View rows first … last into their twins 208 positions on, in both rings. Only rows in the
// ring's first half have twins; others are left alone.
void storeRowsBoth(int32_t first, int32_t last);
// Makes an image part of the ground where it is drawn (a crater), so it scrolls away with the
// terrain. Nothing unless the image's box lies in view rows 1-199.
void stampFrame(int32_t x, int32_t y, const Frame& frame);
