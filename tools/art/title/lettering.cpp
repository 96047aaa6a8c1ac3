/*
 * Turns a string into raised, lit letter pixels. Each character's strokes on a 4 × 6 unit grid are
 * scaled into a text area and flattened into line segments. Every empty pixel close enough to a
 * segment gets a height from its distance and a light from that height's slope. The caller's
 * colour function then picks the pixel, and after quantising, outlineWithShadow adds the outline
 * and a drop shadow.
 */
#include "tools/art/title/lettering.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace title {

namespace {

struct Point {
  double x, y;
};
using Stroke = std::vector<Point>;
struct Glyph {
  char c;
  double advance;
  std::vector<Stroke> strokes;
};

const std::vector<Glyph>& glyphs() {
  static const std::vector<Glyph> all = {
      {'A', 4, {{{0, 6}, {0, 2}, {2, 0}, {4, 2}, {4, 6}}, {{0, 3.5}, {4, 3.5}}}},
      {'C', 4, {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
      {'D', 4, {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {0, 0}}}},
      {'E', 4, {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
      {'F', 4, {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}}},
      {'I', 2, {{{1, 0}, {1, 6}}, {{0, 0}, {2, 0}}, {{0, 6}, {2, 6}}}},
      {'K', 4, {{{0, 0}, {0, 6}}, {{4, 0}, {0, 4}}, {{1.4, 2.9}, {4, 6}}}},
      {'L', 4, {{{0, 0}, {0, 6}, {4, 6}}}},
      {'M', 4, {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}}},
      {'N', 4, {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
      {'O', 4, {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
      {'P', 4, {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}},
      {'R', 4, {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}}},
      {'S', 4, {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
      {'T', 4, {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
      {'U', 4, {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
      {'V', 4, {{{0, 0}, {2, 6}, {4, 0}}}},
      {'X', 4, {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}}},
      {'Y', 4, {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
      {'1', 3, {{{0, 1}, {1.5, 0}, {1.5, 6}}, {{0, 6}, {3, 6}}}},
      {'2', 4, {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}}},
      {' ', 1.5, {}},
  };
  return all;
}

const Glyph& glyphOf(char c) {
  for (const Glyph& g : glyphs())
    if (g.c == c) return g;
  // Any character not in the table falls back to the last glyph, the space, so it leaves a blank
  // gap of 1.5 units instead of failing.
  return glyphs().back();
}

constexpr double kGap = 1.0;  // units between letters

// The projection onto the line through a and b is clamped to the segment's ends; a zero-length
// segment measures straight from a.
double segmentDistance(Point p, Point a, Point b) {
  const double vx = b.x - a.x, vy = b.y - a.y, wx = p.x - a.x, wy = p.y - a.y;
  const double len = vx * vx + vy * vy;
  const double t = len > 0 ? std::clamp((wx * vx + wy * vy) / len, 0.0, 1.0) : 0.0;
  return std::hypot(wx - t * vx, wy - t * vy);
}

}  // namespace

TextArea frameArea(int width, int height, double thickness) {
  const double half = thickness / 2;
  // Example: width 40 and thickness 4 give left 3 and width 33, so bars reach from x 1 to 38,
  // leaving column 0 and columns 38 and 39 free.
  return {1 + half, 1 + half, width - 3 - thickness, height - 3 - thickness};
}

void drawLettering(ShadeImage& image, const std::string& text, const TextArea& area, double thickness,
                   const ReliefColour& colour) {
  double units = 0;
  // Grid units, with a gap only between letters: "AI" is 4 + 1 + 2 = 7 units, so each unit is a
  // seventh of the area's width.
  for (size_t i = 0; i < text.size(); ++i) units += glyphOf(text[i]).advance + (i + 1 < text.size() ? kGap : 0);
  const double sx = area.width / units, sy = area.height / 6.0;
  std::vector<std::pair<Point, Point>> segments;
  double at = 0;
  for (char c : text) {
    const Glyph& g = glyphOf(c);
    for (const Stroke& s : g.strokes)
      for (size_t k = 1; k < s.size(); ++k)
        segments.push_back({{area.left + (at + s[k - 1].x) * sx, area.top + s[k - 1].y * sy},
                            {area.left + (at + s[k].x) * sx, area.top + s[k].y * sy}});
    at += g.advance + kGap;
  }
  const double radius = thickness / 2;
  // Height is 1 on a stroke's centre line and 0 at half the thickness or beyond; the square root
  // keeps the top broad and drops it steeply at the edges. Each call scans every segment.
  auto height = [&](double x, double y) {
    double d = 1e9;
    for (const auto& [a, b] : segments) d = std::min(d, segmentDistance({x, y}, a, b));
    const double h = std::clamp((radius - d) / radius, 0.0, 1.0);
    return std::sqrt(h);  // rounded bars
  };
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Pixels already painted keep what they hold, so earlier drawing always wins.
      if (image.at(x, y).material >= 0) continue;
      // Covered when most of the pixel lies on a bar.
      int inside = 0;
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) inside += height(x + (i + 0.5) / 3, y + (j + 0.5) / 3) > 0;
      if (inside < 5) continue;
      const double px = x + 0.5, py = y + 0.5;
      const double h = height(px, py);
      // Central differences half a pixel either side; the 1.2 below then steepens the tilt of the
      // normal.
      const double gx = height(px + 0.5, py) - height(px - 0.5, py), gy = height(px, py + 0.5) - height(px, py - 0.5);
      // The normal of the raised bar, and the light from the upper left and in front.
      const double nx = -gx * 1.2, ny = -gy * 1.2, nz = 1.0;
      const double n = std::sqrt(nx * nx + ny * ny + nz * nz);
      const double lx = -0.55, ly = -0.6, lz = 0.58;
      const double light = std::clamp((nx * lx + ny * ly + nz * lz) / n, 0.0, 1.0);
      // Relative to the area, so bar edges that stick out past it give values below 0 or above 1.
      const ReliefPoint point{(px - area.left) / area.width, (py - area.top) / area.height, h, light};
      image.at(x, y) = colour(point);
    }
}

void outlineWithShadow(IndexedImage& image, uint8_t ink, uint8_t shadow) {
  // Kept from before the outline, to tell outline pixels from letter pixels.
  const IndexedImage letters = image;
  outlineImage(image, ink, true);
  // Starting at 1 keeps the up-left neighbour inside the image. A pixel takes the shadow when it
  // is still empty and its up-left neighbour is outline (filled now but empty in the letters), so
  // the shadow is the outline moved one pixel down and right.
  for (int y = 1; y < image.height; ++y)
    for (int x = 1; x < image.width; ++x) {
      const size_t at = static_cast<size_t>(y * image.width + x);
      if (image.pixels[at] == 0 && letters.pixels[static_cast<size_t>((y - 1) * image.width + x - 1)] == 0 &&
          image.pixels[static_cast<size_t>((y - 1) * image.width + x - 1)] != 0)
        image.pixels[at] = shadow;
    }
}

}  // namespace title
