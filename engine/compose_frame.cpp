#include "engine/compose_frame.h"

#include <cassert>
#include <cstddef>
#include <cstring>

#include "engine/back_buffer.h"
#include "engine/tile_map.h"
#include "pc/memory.h"

namespace {

// The ground and its sprites are shown from playfield column 16 + camera/2.
constexpr int32_t kGroundEdge = 16;
// Upper pixels are tested a word at a time.
constexpr int32_t kWord = 4;

}  // namespace

void composeFrame(const uint8_t* view, const uint8_t* upperTop, int32_t camera) {
  // The camera never shows more than the playfield: cameraX + 256 stays within 320.
  assert(camera >= 0 && camera + kScreenWidth <= kPlayfieldWidth);
  uint8_t* screen = linear(kScreenAddress);
  const uint8_t* ground = view + kViewCorner + kGroundEdge + camera / 2;
  for (int32_t y = 0; y < kViewRows; ++y) {
    const uint8_t* upper = upperTop + ptrdiff_t{y} * kPlayfieldWidth + camera;
    const uint8_t* below = ground + ptrdiff_t{y} * kViewLineBytes;
    uint8_t* out = screen + y * kScreenWidth;
    int32_t x = 0;
    while (x < kScreenWidth) {
      uint32_t word = 0;
      if (x <= kScreenWidth - kWord) std::memcpy(&word, upper + x, kWord);
      if (x <= kScreenWidth - kWord && word == 0) {
        std::memcpy(out + x, below + x, kWord);
        x += kWord;
      } else {
        out[x] = upper[x] != 0 ? upper[x] : below[x];
        ++x;
      }
    }
  }
}

void presentLayers() { composeFrame(viewOrigin, tileMap.upperTop(), cameraX); }
