// The title's lettering: capitals drawn as strokes on a grid four units wide and six high,
// rendered as rounded bars raised from the screen, lit from the upper left, and fitted to the
// exact size of a frame. What colours a pixel takes is the caller's choice, by where it lies and
// how high it stands, so the same relief serves the gold menu words, their highlighted copies and
// the chrome of the title picture.
#pragma once
#include <functional>
#include <string>

#include "tools/art/kit/shade_image.h"

namespace title {

// Where a pixel of the relief lies and how it is lit.
struct ReliefPoint {
  double x, y;    // in the area the text fills, 0 … 1 across and down
  double height;  // 0 at a stroke's edge … 1 along its middle
  double light;   // 0 … 1, from the upper left
};

// Picks a pixel's material and tone.
using ReliefColour = std::function<ShadePixel(const ReliefPoint&)>;

struct TextArea {
  double left, top, width, height;  // in pixels, the box the letters' strokes centre in
};

// The strokes of `text` (capitals, digits 1 and 2, spaces) fitted to `area` with bars
// `thickness` pixels wide, painted into `image` where it is empty.
void drawLettering(ShadeImage& image, const std::string& text, const TextArea& area, double thickness,
                   const ReliefColour& colour);

// An area that fills a frame of this size, leaving a pixel round it for the outline and one more
// at the right and foot for the drop shadow.
TextArea frameArea(int width, int height, double thickness);

// Outlines the quantised lettering in `ink` and drops a shadow of `shadow` a pixel to the lower
// right.
void outlineWithShadow(IndexedImage& image, uint8_t ink, uint8_t shadow);

}  // namespace title
