#include "engine/back_buffer.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

#include "pc/memory.h"

namespace {

// The ring position of the view's top row, as the ground pointer names it.
int64_t topPosition() { return (backgroundLine - backgroundRing) / kPlayfieldWidth; }

uint8_t* viewRow(int32_t row) { return viewOrigin + kViewCorner + ptrdiff_t{row} * kViewLineBytes; }
uint8_t* groundRow(int32_t row) { return backgroundLine + ptrdiff_t{row} * kPlayfieldWidth; }

}  // namespace

uint8_t viewRing[kViewLines * kViewLineBytes];
uint8_t backgroundRing[kRingPositions * kPlayfieldWidth];
int32_t scrollLine = kFirstScrollLine;
uint8_t* viewOrigin = viewRing + ptrdiff_t{kFirstScrollLine} * kViewLineBytes;
uint8_t* backgroundLine = backgroundRing + ptrdiff_t{kFirstScrollLine} * kPlayfieldWidth;
int32_t cameraX = 0;
SpriteRows spriteRows = SpriteRows::byAddress;

void pointAtScrollLine() {
  assert(scrollLine >= 0 && scrollLine < kRingHalf && "the view's top row lies in the ring's first half");
  viewOrigin = viewRing + ptrdiff_t{scrollLine} * kViewLineBytes;
  backgroundLine = backgroundRing + ptrdiff_t{scrollLine} * kPlayfieldWidth;
}

void drawSprite(int32_t x, int32_t y, const CompiledSprite* sprite) {
  assert(sprite && "an object is drawn only after a frame is set");
  if (!sprite) return;
  // By address, an image whose corner lies past either side of its line starts on the line beside
  // it; by line and column it keeps to its own lines.
  const int64_t origin = (viewOrigin - viewRing) + kViewCorner;
  const SpriteTarget view = {viewRing, kViewLines};
  if (spriteRows == SpriteRows::byAddress)
    replaySprite(*sprite, view, origin + int64_t{y} * kViewLineBytes + x + kSpriteBias);
  else
    replaySpriteAt(*sprite, view, origin / kViewLineBytes + y, origin % kViewLineBytes + x);
}

void presentFrame(const uint8_t* view, int32_t camera) {
  // The camera never shows more than the playfield: cameraX + 256 stays within 320.
  assert(camera >= 0 && camera + kScreenWidth <= kPlayfieldWidth);
  uint8_t* screen = linear(kScreenAddress);
  const uint8_t* source = view + kViewCorner + camera;
  for (int32_t row = 0; row < kViewRows; ++row)
    copyDwords(screen + row * kScreenWidth, source + ptrdiff_t{row} * kViewLineBytes, kScreenWidth / 4);
}

void copyDwords(void* destination, const void* source, int32_t count) {
  assert(count >= 0);
  std::memcpy(destination, source, static_cast<size_t>(count) * 4);
}

void drawShadowSpans(int32_t x, int32_t y, const ShadowSpanList* spans) {
  if (!spans) return;
  // Where the shadow's origin lies, by line and column, in each ring.
  const int64_t origin = (viewOrigin - viewRing) + kViewCorner;
  const int64_t viewLine = origin / kViewLineBytes + y, viewColumn = origin % kViewLineBytes + x;
  const int64_t groundOrigin = backgroundLine - backgroundRing;
  const int64_t groundLine = groundOrigin / kPlayfieldWidth + y, groundColumn = groundOrigin % kPlayfieldWidth + x;
  // Offsets from the origin in the 400-byte view and the 320-byte ground. The same pixel lies
  // rows × 400 + column and rows × 320 + column on, so the two offsets name its row and column:
  // each pixel is placed on its own line, and one past either end of it is skipped instead of
  // landing on the line beside it.
  int64_t destination = 0, source = 0;
  constexpr int64_t kLineDifference = kViewLineBytes - kPlayfieldWidth;
  for (int32_t i = 0; i < spans->count; ++i) {
    const ShadowSpan& span = spans->spans[i];
    destination += span.destSkip;
    source += span.sourceSkip;
    // Both offsets step together along a span, so its pixels share one row and their columns
    // step by one in each ring: the span is cut once to the part inside both lines.
    const int64_t difference = destination - source;
    int64_t rows = difference / kLineDifference;
    if (difference % kLineDifference < 0) --rows;  // floor, for spans above the origin
    const int64_t vLine = viewLine + rows, vColumn = viewColumn + destination - rows * kViewLineBytes;
    const int64_t gLine = groundLine + rows, gColumn = groundColumn + source - rows * kPlayfieldWidth;
    if (vLine >= 0 && vLine < kViewLines && gLine >= 0 && gLine < kRingPositions) {
      const int64_t first = std::max({int64_t{0}, -vColumn, -gColumn});
      const int64_t last = std::min({int64_t{span.length}, kViewLineBytes - vColumn, kPlayfieldWidth - gColumn});
      uint8_t* out = viewRing + vLine * kViewLineBytes + vColumn;
      const uint8_t* ground = backgroundRing + gLine * kPlayfieldWidth + gColumn;
      for (int64_t k = first; k < last; ++k) out[k] = static_cast<uint8_t>(ground[k] + 2);
    }
    destination += span.length;
    source += span.length;
  }
}

void storeRows(int32_t first, int32_t last) {
  const int64_t top = topPosition();
  for (int32_t row = first; row <= last; ++row) {
    if (top + row < 0 || top + row >= kRingPositions) continue;
    std::memcpy(groundRow(row), viewRow(row), kPlayfieldWidth);
  }
}

void storeRowsBoth(int32_t first, int32_t last) {
  const int64_t top = topPosition();
  for (int32_t row = first; row <= last; ++row) {
    if (top + row < 0 || top + row >= kRingHalf) continue;
    std::memcpy(viewRow(row + kRingHalf), viewRow(row), kPlayfieldWidth);
    std::memcpy(groundRow(row + kRingHalf), viewRow(row), kPlayfieldWidth);
  }
}

void stampFrame(int32_t x, int32_t y, const Frame& frame) {
  const int32_t top = y + frame.box[1];
  const int32_t bottom = y + frame.box[3];
  if (top <= 0 || bottom >= kViewRows) return;
  drawSprite(x + frame.drawOffsetX, y + frame.drawOffsetY, frame.sprite);
  storeRows(top, bottom);
  // Rows in the ring's first half come round again as their twins when the ring wraps; rows
  // further down scroll off the bottom of the view before that, so they need no twin. The rows
  // below the image are copied as they are: at stamping time the back buffer holds only ground.
  if (scrollLine + top < kRingHalf - 1) storeRowsBoth(top, kRingHalf - 1 - scrollLine);
}
