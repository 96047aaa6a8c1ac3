#include "tools/art/kit/blast.h"

#include <algorithm>
#include <cmath>

#include "tools/art/kit/noise.h"

ShadeImage paintBlast(const Blast& b) {
  ShadeImage out(b.width, b.height);
  const double cx = b.width / 2.0, cy = b.height / 2.0;
  const double rx = b.width / 2.0 * b.fill, ry = b.height / 2.0 * b.fill;
  // The body's density at a point, larger toward the middle, with billows at the rim.
  auto density = [&](double x, double y) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    const double r = std::sqrt(u * u + v * v);
    const double billow = fractalNoise3(u * 2.2 + 7.0, v * 2.2 + 3.0, b.time, 3, b.seed) - 0.5;
    const double lumps = fractalNoise3(u * 4.5 + 1.0, v * 4.5 + 9.0, b.time * 1.7, 2, b.seed + 17u) - 0.5;
    // The frame's edges are walls: the billows fade before they reach them.
    const double edge = std::min({x, b.width - x, y, b.height - y});
    return 1.0 - r * (1.0 + 0.7 * billow) + 0.35 * lumps - std::max(0.0, 4.0 - edge) * 0.5;
  };
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = density(px, py);
      // Holes open from the middle outward as the blast breaks up.
      const double holes = fractalNoise3(px / rx * 3.0 + 20.0, py / ry * 3.0, b.time * 1.3, 2, b.seed + 5u);
      if (d <= 0.0 || holes < b.breakup * 0.75 - d * 0.3) continue;
      // Light from the upper left on the billows.
      const double gx = density(px + 1.0, py) - density(px - 1.0, py);
      const double gy = density(px, py + 1.0) - density(px, py - 1.0);
      const double lit = std::clamp(0.5 + 2.2 * (gx * 0.62 + gy * 0.55), 0.0, 1.0);
      const double flicker = fractalNoise3(px / rx * 5.0, py / ry * 5.0, b.time * 2.0 + 40.0, 2, b.seed + 9u) - 0.5;
      // A cooling blast burns on only in patches: embers in the smoke.
      const double cooled = std::max(0.0, 1.0 - b.heat);
      double heat = b.heat * (0.35 + 1.05 * std::min(d, 1.0)) + (0.35 + 0.6 * cooled) * flicker + 0.12 * (lit - 0.5) -
                    0.25 * cooled;
      // A shock ring: a thin bright band just inside the rim.
      if (b.ring > 0.0) heat += b.ring * std::max(0.0, 1.0 - std::fabs(d - 0.08) / 0.08);
      ShadePixel& p = out.at(x, y);
      if (heat > 0.42) {
        p.material = kFire;
        p.tone = std::clamp((heat - 0.42) / 0.85, 0.0, 1.0);
      } else {
        p.material = kSmoke;
        p.tone = std::clamp(0.1 + 0.6 * lit * std::min(1.0, d * 3.0 + 0.2) + heat * 0.3, 0.0, 1.0);
      }
    }
  return out;
}
