// The arithmetic of the window: how big a picture looks on a 4:3 monitor, how many times it
// fits the desktop, where it sits in a larger window and which picture pixel each window pixel
// shows. No SDL here, so it can be tested on its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace pc::sdl {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// The picture as the monitor showed it: width x round(height * pixelAspect) with aspect
// correction (the 256 x 200 mode shows as 256 x 240), else width x height.
Size correctedSize(int width, int height, double pixelAspect, bool aspect);

// The largest whole multiple of `corrected` that fits in `bounds`, at least 1.
int fittingScale(Size corrected, Size bounds);

// The window scale for the scale option: 0 picks the largest that fits the usable desktop, and
// so does a scale larger than that; a smaller one is taken as asked, as is any scale when the
// desktop is unknown (0 x 0).
int windowScale(int option, Size corrected, Size usableDesktop);

// Where the picture goes in an output of `output` pixels: the largest whole multiple of
// `corrected` that fits, centred, black around it. An output smaller than the picture itself
// gets the largest rectangle of the picture's shape instead, so nothing is ever cut off.
Rect outputRect(Size corrected, Size output);

// The nearest-neighbour stretch of `source` pixels onto `dest`: for each output pixel, the
// source pixel it shows (`d * source / dest`). Stretching 200 rows to 960 repeats them 4 or 5
// times in a steady pattern (the tall pixels' row pattern); each source pixel shows at least
// once when stretching.
std::vector<int> nearestMap(int source, int dest);

// One picture row of `in.size()` pixels stretched onto `out` by `columns` (its `nearestMap`),
// `alpha` set in each. Twice or four times the width repeats each pixel in registers instead
// of looking each one up: the default window is a whole number of pictures wide.
void stretchRow(std::span<const uint32_t> in, std::span<uint32_t> out, const std::vector<int>& columns, uint32_t alpha);

// A picture of `width` pixels a row stretched into an image of 32-bit pixels whose top left is
// `out`, `pitch` bytes a row: `columns` and `rows` (the `nearestMap`s) give the picture pixel
// of each image column and row. Only the image rows that show the picture rows `changed`
// (first, end) are written. Returns the image rows written (first, end; equal when none).
std::pair<int, int> stretchPicture(std::span<const uint32_t> picture, int width, std::pair<int, int> changed,
                                   const std::vector<int>& columns, const std::vector<int>& rows, uint8_t* out,
                                   ptrdiff_t pitch, uint32_t alpha);

}  // namespace pc::sdl
