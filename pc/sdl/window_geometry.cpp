#include "pc/sdl/window_geometry.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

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

namespace pc::sdl {
namespace {

// Copies a stretched row into the image. The window's image is only written here and read by
// the window system, so on x86 the copy bypasses the cache: no reading of each line before it
// is overwritten, and the game's own data stays cached.
void copyRow(uint8_t* out, const uint32_t* row, size_t bytes) {
#if defined(__SSE2__)
  if (reinterpret_cast<uintptr_t>(out) % 16 == 0) {
    const auto* in = reinterpret_cast<const uint8_t*>(row);
    size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
    }
    std::memcpy(out + i, in + i, bytes - i);
    return;
  }
#endif
  std::memcpy(out, row, bytes);
}

#if defined(__SSE2__)
// A whole-number stretch of one picture row written straight into the image, bypassing the
// cache: each picture pixel is loaded once and stored `factor` times from a register.
void streamRow(const uint32_t* in, size_t width, uint8_t* out, size_t factor, uint32_t alpha) {
  const __m128i a = _mm_set1_epi32(static_cast<int>(alpha));
  auto* o = reinterpret_cast<__m128i*>(out);
  size_t i = 0;
  for (; i + 4 <= width; i += 4) {
    const __m128i p = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), a);
    if (factor == 2) {
      _mm_stream_si128(o++, _mm_unpacklo_epi32(p, p));
      _mm_stream_si128(o++, _mm_unpackhi_epi32(p, p));
    } else {
      _mm_stream_si128(o++, _mm_shuffle_epi32(p, 0x00));
      _mm_stream_si128(o++, _mm_shuffle_epi32(p, 0x55));
      _mm_stream_si128(o++, _mm_shuffle_epi32(p, 0xAA));
      _mm_stream_si128(o++, _mm_shuffle_epi32(p, 0xFF));
    }
  }
  auto* rest = reinterpret_cast<uint32_t*>(o);
  for (; i < width; ++i)
    for (size_t k = 0; k < factor; ++k) *rest++ = in[i] | alpha;
}
#endif

}  // namespace

std::pair<int, int> stretchPicture(std::span<const uint32_t> picture, int width, std::pair<int, int> changed,
                                   const std::vector<int>& columns, const std::vector<int>& rows, uint8_t* out,
                                   ptrdiff_t pitch, uint32_t alpha) {
  const auto pictureWidth = static_cast<size_t>(std::max(width, 0));
  const size_t rowBytes = columns.size() * sizeof(uint32_t);
  // Twice or four times as wide: each image row is written straight from the picture's row,
  // which costs less than copying a stretched row (one load for two or four stores).
  const size_t factor = pictureWidth > 0 && columns.size() % pictureWidth == 0 ? columns.size() / pictureWidth : 0;
  std::vector<uint32_t> row;  // otherwise: one picture row stretched, copied to each row that shows it
  int stretchedRow = -1;
  int firstY = static_cast<int>(rows.size());
  int endY = 0;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    const int sourceRow = rows[static_cast<size_t>(y)];
    if (sourceRow < changed.first || sourceRow >= changed.second) continue;
    firstY = std::min(firstY, y);
    endY = y + 1;
    uint8_t* line = out + static_cast<ptrdiff_t>(y) * pitch;
    const uint32_t* in = &picture[static_cast<size_t>(sourceRow) * pictureWidth];
#if defined(__SSE2__)
    if ((factor == 2 || factor == 4) && reinterpret_cast<uintptr_t>(line) % 16 == 0) {
      streamRow(in, pictureWidth, line, factor, alpha);
      continue;
    }
#endif
    if (sourceRow != stretchedRow) {
      row.resize(columns.size());
      stretchRow({in, pictureWidth}, row, columns, alpha);
      stretchedRow = sourceRow;
    }
    copyRow(line, row.data(), rowBytes);
  }
#if defined(__SSE2__)
  _mm_sfence();
#endif
  if (endY <= firstY) return {0, 0};
  return {firstY, endY};
}

}  // namespace pc::sdl
