/*
 * Paints hazards as indexed images from one ramp. bodyEntry maps a brightness to one of the
 * entries above the darkest, which is left for the outline that outlineImage draws. Orbs shade by
 * distance from the centre, with optional rays; beams shade across their width. pasteIndexed puts
 * parts together, skipping transparent pixels.
 */
#include "tools/art/kit/hazard.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

uint8_t& pixel(IndexedImage& image, int x, int y) {
  return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}

IndexedImage blank(int w, int h) {
  IndexedImage out;
  out.width = w;
  out.height = h;
  out.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  return out;
}

// The body's entry for a brightness 0 … 1: the ramp above its darkest entry, in plain bands.
uint8_t bodyEntry(const Material& danger, double light) {
  const size_t shades = danger.ramp.size() - 1;
  // With a 5-entry ramp, shades is 4. Light 0.6 gives 2.4, so k = 2 and the entry is ramp[3].
  // Light 1.0 gives 4, capped to 3, so the entry is ramp[4]. ramp[0] is never chosen here.
  const size_t k = std::min(shades - 1, static_cast<size_t>(std::clamp(light, 0.0, 1.0) * static_cast<double>(shades)));
  return static_cast<uint8_t>(danger.ramp[1 + k]);
}

}  // namespace

IndexedImage paintHazardOrb(int w, int h, const Material& danger, int lobes, double spin, double heat) {
  IndexedImage out = blank(w, h);
  const double cx = w / 2.0, cy = h / 2.0;
  // The radii are one pixel short of half the frame, which leaves room for the outline. The 0.5
  // floor keeps the division finite on tiny frames.
  const double rx = std::max(0.5, w / 2.0 - 1.0), ry = std::max(0.5, h / 2.0 - 1.0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      const double d = std::sqrt(u * u + v * v);
      if (d > 1.0 + 1e-9) continue;
      // Light is 1 at the centre and falls to 1 - (0.85 - 0.25·heat) at the rim: 0.15 when heat is
      // 0 and 0.4 when heat is 1.
      double light = 1.0 - d * (0.85 - 0.25 * heat);
      // Rays add up to ±0.3, scaled by distance, so they are zero at the centre and strongest at
      // the rim.
      if (lobes > 0) light += 0.3 * d * std::cos(lobes * (std::atan2(v, u) - spin));
      pixel(out, x, y) = bodyEntry(danger, light);
    }
  outlineImage(out, static_cast<uint8_t>(danger.ramp.front()), false);
  return out;
}

IndexedImage paintHazardBeam(int w, int h, const Material& danger) {
  IndexedImage out = blank(w, h);
  // The ring is used only when both sides are at least 5. It takes one column on each side and one
  // row at the top and bottom.
  const int ring = w >= 5 && h >= 5 ? 1 : 0;
  const int inner = w - 2 * ring;
  for (int y = ring; y < h - ring; ++y)
    for (int x = 0; x < inner; ++x) {
      // 1 on the middle column, falling toward the sides; the body's full colour at the sides.
      const double across = inner > 1 ? 1.0 - std::fabs((x + 0.5) / inner * 2.0 - 1.0) : 1.0;
      pixel(out, x + ring, y) = bodyEntry(danger, across * across);
    }
  if (ring) outlineImage(out, static_cast<uint8_t>(danger.ramp.front()), true);
  return out;
}

void pasteIndexed(IndexedImage& into, const IndexedImage& part, int x, int y) {
  for (int j = 0; j < part.height; ++j)
    for (int i = 0; i < part.width; ++i) {
      const uint8_t v = part.pixels[static_cast<size_t>(j) * static_cast<size_t>(part.width) + static_cast<size_t>(i)];
      // Zero pixels of the part are skipped, so what lies under them stays.
      if (v && x + i >= 0 && y + j >= 0 && x + i < into.width && y + j < into.height) pixel(into, x + i, y + j) = v;
    }
}
