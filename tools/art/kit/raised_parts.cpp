/*
 * Paints every pixel, measured from the picture's middle, from each part whose shape contains it,
 * in order, so the last such part sets the material and tone; uncovered pixels keep ShadeImage's
 * default.
 */
#include "tools/art/kit/raised_parts.h"

#include <algorithm>

ShadeImage paint(int w, int h, const std::vector<Part>& parts) {
  ShadeImage out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double px = x + 0.5 - w / 2.0, py = y + 0.5 - h / 2.0;
      for (const Part& p : parts) {
        const double d = p.shape.distance(px, py);
        if (d >= 0.0) continue;
        // The outward slope of the raised hull, from the distance field.
        const double gx = p.shape.distance(px + 0.5, py) - p.shape.distance(px - 0.5, py);
        const double gy = p.shape.distance(px, py + 0.5) - p.shape.distance(px, py - 0.5);
        // rise is the depth inside the shape over the part's height, capped at 1: d = −1.5 with
        // height 3 gives 0.5. At rise 1 the lighting term vanishes, leaving tone 0.70 + glow.
        const double rise = std::min(1.0, -d / p.height);
        const double slope = 1.0 - rise;
        const double lit = -(gx * 0.62 + gy * 0.55) * slope;
        ShadePixel& s = out.at(x, y);
        s.material = p.material;
        s.tone = std::clamp(0.42 + 0.28 * rise + 0.55 * lit + p.glow, 0.0, 1.0);
      }
    }
  return out;
}
