#include "pc/sdl/window_geometry.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>

namespace pc::sdl {

Size correctedSize(int width, int height, double pixelAspect, bool aspect) {
  if (!aspect || !(pixelAspect > 0.0)) return {width, height};
  return {width, std::max(1, static_cast<int>(std::lround(height * pixelAspect)))};
}

int fittingScale(Size corrected, Size bounds) {
  if (corrected.width <= 0 || corrected.height <= 0) return 1;
  return std::max(1, std::min(bounds.width / corrected.width, bounds.height / corrected.height));
}

int windowScale(int option, Size corrected, Size usableDesktop) {
  const bool known = usableDesktop.width > 0 && usableDesktop.height > 0;
  if (option > 0 && !known) return option;
  const int fits = fittingScale(corrected, usableDesktop);
  return option > 0 ? std::min(option, fits) : fits;
}

Rect outputRect(Size corrected, Size output) {
  if (corrected.width <= 0 || corrected.height <= 0 || output.width <= 0 || output.height <= 0) return {};
  int width = corrected.width;
  int height = corrected.height;
  if (width <= output.width && height <= output.height) {
    const int scale = fittingScale(corrected, output);
    width *= scale;
    height *= scale;
  } else if (static_cast<long long>(output.width) * corrected.height <=
             static_cast<long long>(output.height) * corrected.width) {
    // Too small even for one copy: shrink to the full width (or height) and keep the shape.
    width = output.width;
    height = static_cast<int>(static_cast<long long>(output.width) * corrected.height / corrected.width);
  } else {
    height = output.height;
    width = static_cast<int>(static_cast<long long>(output.height) * corrected.width / corrected.height);
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

std::vector<int> nearestMap(int source, int dest) {
  std::vector<int> map(static_cast<size_t>(std::max(dest, 0)));
  for (int d = 0; d < dest; ++d)
    map[static_cast<size_t>(d)] = static_cast<int>(static_cast<long long>(d) * source / dest);
  return map;
}

void stretchRow(std::span<const uint32_t> in, std::span<uint32_t> out, const std::vector<int>& columns,
                uint32_t alpha) {
  size_t x = 0;  // the first output pixel not yet written
#if defined(__SSE2__)
  const size_t factor = !in.empty() && out.size() % in.size() == 0 ? out.size() / in.size() : 0;
  if (factor == 2 || factor == 4) {
    const __m128i a = _mm_set1_epi32(static_cast<int>(alpha));
    for (size_t i = 0; i + 4 <= in.size(); i += 4, x += 4 * factor) {
      const __m128i p = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&in[i])), a);
      auto* o = reinterpret_cast<__m128i*>(&out[x]);
      if (factor == 2) {
        _mm_storeu_si128(o, _mm_unpacklo_epi32(p, p));
        _mm_storeu_si128(o + 1, _mm_unpackhi_epi32(p, p));
      } else {
        _mm_storeu_si128(o, _mm_shuffle_epi32(p, 0x00));
        _mm_storeu_si128(o + 1, _mm_shuffle_epi32(p, 0x55));
        _mm_storeu_si128(o + 2, _mm_shuffle_epi32(p, 0xAA));
        _mm_storeu_si128(o + 3, _mm_shuffle_epi32(p, 0xFF));
      }
    }
  }
#endif
  for (; x < out.size() && x < columns.size(); ++x) out[x] = in[static_cast<size_t>(columns[x])] | alpha;
}

}  // namespace pc::sdl
