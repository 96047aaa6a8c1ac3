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

// Sixteen or thirty-two pixels at a time: a screen line is a whole number of either, so none
// reaches past its line.
using Pixels16 = uint8_t __attribute__((vector_size(16)));
using Pixels32 = uint8_t __attribute__((vector_size(32)));
static_assert(kScreenWidth % sizeof(Pixels32) == 0);

template <typename Pixels>
[[gnu::always_inline]] inline void compose(const uint8_t* view, const uint8_t* upperTop, int32_t camera) {
  // The camera never shows more than the playfield: cameraX + 256 stays within 320.
  assert(camera >= 0 && camera + kScreenWidth <= kPlayfieldWidth);
  constexpr int32_t kPixels = sizeof(Pixels);
  uint8_t* screen = linear(kScreenAddress);
  const uint8_t* ground = view + kViewCorner + kGroundEdge + camera / 2;
  for (int32_t y = 0; y < kViewRows; ++y) {
    const uint8_t* upper = upperTop + ptrdiff_t{y} * kPlayfieldWidth + camera;
    const uint8_t* below = ground + ptrdiff_t{y} * kViewLineBytes;
    uint8_t* out = screen + y * kScreenWidth;
    for (int32_t x = 0; x < kScreenWidth; x += kPixels) {
      // Whole vectors never cross a call boundary: the wide ones are not passed by value.
      Pixels u, g;
      std::memcpy(&u, upper + x, sizeof u);
      std::memcpy(&g, below + x, sizeof g);
      // Where the upper pixel is colour 0 the comparison is all ones and lets the ground through;
      // elsewhere it is zero and the upper pixel stands alone.
      const Pixels clear = reinterpret_cast<Pixels>(u == 0);
      const Pixels pixels = u | (g & clear);
      std::memcpy(out + x, &pixels, sizeof pixels);
    }
  }
}

void composeNarrow(const uint8_t* view, const uint8_t* upperTop, int32_t camera) {
  compose<Pixels16>(view, upperTop, camera);
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] void composeWide(const uint8_t* view, const uint8_t* upperTop, int32_t camera) {
  compose<Pixels32>(view, upperTop, camera);
}
bool wideMoves() { return __builtin_cpu_supports("avx2"); }
#else
void composeWide(const uint8_t* view, const uint8_t* upperTop, int32_t camera) {
  compose<Pixels32>(view, upperTop, camera);
}
bool wideMoves() { return false; }
#endif

}  // namespace

bool composeMovesAvailable(ComposeMoves moves) { return moves == ComposeMoves::narrow || wideMoves(); }

void composeFrameWith(ComposeMoves moves, const uint8_t* view, const uint8_t* upperTop, int32_t camera) {
  if (moves == ComposeMoves::wide)
    composeWide(view, upperTop, camera);
  else
    composeNarrow(view, upperTop, camera);
}

void composeFrame(const uint8_t* view, const uint8_t* upperTop, int32_t camera) {
  static const ComposeMoves widest = wideMoves() ? ComposeMoves::wide : ComposeMoves::narrow;
  composeFrameWith(widest, view, upperTop, camera);
}

void presentLayers() { composeFrame(viewOrigin, tileMap.upperTop(), cameraX); }
