// The arithmetic of the window: how big a picture looks on a 4:3 monitor, how many times it
// fits the desktop, where it sits in a larger window and how the "sharp" stretch splits into a
// whole-pixel part and a smooth part. No SDL here, so it can be tested on its own.
#pragma once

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

// The window scale for the scale option: 0 picks the largest that fits the usable desktop,
// anything else is taken as asked.
int windowScale(int option, Size corrected, Size usableDesktop);

// Where the picture goes in an output of `output` pixels: the largest whole multiple of
// `corrected` that fits, centred, black around it. An output smaller than the picture itself
// gets the largest rectangle of the picture's shape instead, so nothing is ever cut off.
Rect outputRect(Size corrected, Size output);

// Whole-pixel factors for the first (nearest) pass of the sharp stretch of a `picture` onto
// `rect`: the integer part of the stretch in each direction, at least 1, kept inside
// `maxTexture` (0 x 0: no limit). The smooth pass then only covers what is left (the 1.2).
Size prescaleFactors(Size picture, Size rect, Size maxTexture);

// True when a `picture` fills `rect` by whole multiples, so one nearest pass is exact.
bool wholeMultiple(Size picture, Size rect);

}  // namespace pc::sdl
