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

// Sixteen pixels at a time: a screen line is sixteen of these, so none reaches past its line.
using Pixels16 = uint8_t __attribute__((vector_size(16)));
constexpr int32_t kPixels = sizeof(Pixels16);
static_assert(kScreenWidth % kPixels == 0);

Pixels16 load(const uint8_t* bytes) {
  Pixels16 v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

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
    for (int32_t x = 0; x < kScreenWidth; x += kPixels) {
      const Pixels16 u = load(upper + x);
      // Where the upper pixel is colour 0 the comparison is all ones and lets the ground through;
      // elsewhere it is zero and the upper pixel stands alone.
      const Pixels16 clear = reinterpret_cast<Pixels16>(u == 0);
      const Pixels16 pixels = u | (load(below + x) & clear);
      std::memcpy(out + x, &pixels, sizeof pixels);
    }
  }
}

void presentLayers() { composeFrame(viewOrigin, tileMap.upperTop(), cameraX); }
