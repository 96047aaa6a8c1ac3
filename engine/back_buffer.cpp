#include "engine/back_buffer.h"

#include <cassert>
#include <cstddef>

namespace {
constexpr int32_t kFirstScrollLine = 200;
}

uint8_t viewRing[kViewLines * kViewLineBytes];
int32_t scrollLine = kFirstScrollLine;
uint8_t* viewOrigin = viewRing + ptrdiff_t{kFirstScrollLine} * kViewLineBytes;
int32_t cameraX = 0;

void drawSprite(int32_t x, int32_t y, const CompiledSprite* sprite) {
  assert(sprite && "an object is drawn only after a frame is set");
  if (!sprite) return;
  const int64_t destination = (viewOrigin - viewRing) + int64_t{y} * kViewLineBytes + x + kViewCorner + kSpriteBias;
  replaySprite(*sprite, {viewRing, kViewLines}, destination);
}
