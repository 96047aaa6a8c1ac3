/*
 * Paints one ground tile in passes that run in a fixed order. Every pixel first gets natural
 * terrain, then the concrete pad pass shades over it. The road and hatch passes come last, and
 * only when the cell has them, so each later pass overwrites or darkens the earlier ones. Terrain
 * ranks and pad flags come from the four corners, blended bilinearly across the tile. Ramp ids are
 * looked up by name once per painter, and Cell::key strings together the fields paint reads, so
 * equal keys paint equal tiles.
 */
#include "tools/art/stage1/ground_tiles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "tools/art/kit/noise.h"

namespace stage1 {

namespace {

constexpr int kTile = kGroundTilePixels;

class TilePainter {
 public:
  TilePainter(const Cell& cell, const GroundRamps& ramps) : cell_(cell), canvas_(kTile, kTile) {
    // ramp() looks names up with map::at, so a name outside groundRampNames throws.
    for (const std::string& name : groundRampNames()) ids_[name] = ramps.id(name);
  }

  GroundCanvas paint() {
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) paintNatural(x, y);
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) paintPad(x, y);
    if (cell_.road) paintRoad();
    if (cell_.hatch) paintHatch();
    return canvas_;
  }

 private:
  int ramp(const char* name) const { return ids_.at(name); }

  double natural(double x, double y) const {
    const Corner* c = cell_.corners;
    // x / kTile runs 0 to 1 across the tile, blending the corners' ranks, and noise of amplitude
    // 0.8 roughens the borders between terrains.
    return bilinear(c[0].terrain, c[1].terrain, c[2].terrain, c[3].terrain, x / kTile, y / kTile) +
           0.8 * tileNoise(x, y, 4, 11u);
  }
  // Rounds to the nearest rank and clamps it to kDrift … kRock: 1.4 gives floor(1.9) = 1, dust,
  // and −0.3 is clamped to 0, drifts.
  int rank(double x, double y) const { return std::clamp(static_cast<int>(std::floor(natural(x, y) + 0.5)), 0, 3); }

  double pad(double x, double y) const {
    const Corner* c = cell_.corners;
    return bilinear(c[0].pad, c[1].pad, c[2].pad, c[3].pad, x / kTile, y / kTile);
  }

  // Rock stands up from the ground: its height, lit from the upper left. The tile's edges carry
  // the same relief in every variant, so neighbours meet; inside, each variant has its own.
  double rockRelief(double x, double y) const {
    auto h = [&](double a, double b) {
      const double shared = tileNoise(a, b, 4, 37u, 3) + 0.4 * tileNoise(a, b, 8, 41u, 2);
      const double own = tileNoise(a, b, 4, 137u + 31u * cell_.variant, 3) + 0.4 * tileNoise(a, b, 8, 43u, 2);
      // inside is 0 on the tile's edge and reaches 1 four pixels in: two pixels in, the relief is
      // half shared and half the variant's own.
      const double inside = std::clamp(std::min({a, kTile - a, b, kTile - b}) / 4.0, 0.0, 1.0);
      return shared + inside * (own - shared);
    };
    // The height difference between the two diagonal neighbours, scaled by 1.6, is added straight
    // to the rock's tone.
    return 1.6 * (h(x - 1, y - 1) - h(x + 1, y + 1));
  }

  void paintNatural(int x, int y) {
    const double px = x + 0.5, py = y + 0.5;
    const double n = tileNoise(px, py, 8, 23u);
    // The per-pixel grain hash includes the variant, so pebbles and dark specks fall differently
    // in each variant.
    const double grain = hashUnit(x, y, cell_.variant, 91u);
    const int here = rank(px, py);
    double tone = 0;
    switch (here) {
      case kDrift:
        // Wind ripples across the drifts.
        tone = 0.62 + 0.2 * n + 0.07 * std::sin(2 * std::numbers::pi * (px + 2 * py) / 8);
        canvas_.shade(x, y, ramp("sandstone"), tone);
        break;
      case kDust:
        tone = 0.62 + 0.2 * tileNoise(px, py, 2, 29u, 2) + 0.12 * n;
        if (grain > 0.95) tone += 0.22;  // pebbles
        if (grain < 0.04) tone -= 0.22;
        canvas_.shade(x, y, ramp("dust"), tone);
        break;
      case kScrub:
        paintScrub(x, y, n);
        break;
      // The clamp in rank leaves only kRock for this case.
      default: {
        tone = 0.42 + rockRelief(px, py) + 0.12 * n;
        if (std::abs(tileNoise(px, py, 4, 53u, 2)) < 0.025) tone -= 0.3;  // cracks
        canvas_.shade(x, y, ramp("redrock"), tone);
      }
    }
    // Rock's lower right edge falls away, and throws a shadow on what lies below it.
    if (here == kRock && rank(px + 1.2, py + 1.2) < kRock) canvas_.adjust(x, y, -0.25);
    // Sampling 1.5 pixels up and left finds rock lying above; the line before this one darkens
    // rock whose lower right neighbour ranks lower.
    if (here < kRock && rank(px - 1.5, py - 1.5) == kRock) canvas_.adjust(x, y, -0.25);
  }

  // Thorn bushes on a jittered 4-pixel lattice that repeats with the tile, over dark dust.
  void paintScrub(int x, int y, double n) {
    const double px = x + 0.5, py = y + 0.5;
    double best = -1.0, bestTone = 0.0, shadow = 0.0;
    for (int j = -1; j <= 4; ++j)
      for (int i = -1; i <= 4; ++i) {
        // Lattice indices wrap at 4, and 4 × 4 pixels make one tile. Visiting −1 … 4 lets bushes
        // from just across each edge reach in, and because the indices wrap, they are the same
        // bushes as those on the opposite side.
        const int wi = (i + 4) % 4, wj = (j + 4) % 4;
        // Only whether a bush is present depends on the variant; its jitter and radius do not.
        if (hashUnit(wi, wj, cell_.variant, 61u) < 0.35) continue;
        const double cx = 4.0 * i + 2.0 + 1.6 * (hashUnit(wi, wj, 1, 57u) - 0.5);
        const double cy = 4.0 * j + 2.0 + 1.6 * (hashUnit(wi, wj, 2, 57u) - 0.5);
        const double r = 1.5 + 0.8 * hashUnit(wi, wj, 3, 57u);
        const double dx = px - cx, dy = py - cy;
        // The shadow is the bush's disc moved 1.2 pixels right and down.
        const double sx = dx - 1.2, sy = dy - 1.2;
        if (sx * sx + sy * sy < r * r) shadow = 1.0;
        const double dome = r * r - dx * dx - dy * dy;
        // The frontmost bush wins. Rows of bushes are about 2.4 pixels or more apart in cy, worth
        // 24 once multiplied by 10, and that always beats a dome of at most 2.3² ≈ 5.3, so lower
        // bushes are drawn over higher ones.
        if (dome <= 0.0 || cy * 10 + dome <= best) continue;
        best = cy * 10 + dome;
        const double lit = (-dx * 0.62 - dy * 0.55) / r + std::sqrt(dome) / r * 0.5;
        bestTone = 0.3 + 0.45 * lit + 0.1 * hashUnit(wi, wj, 4, 57u);
      }
    if (best >= 0.0)
      canvas_.shade(x, y, ramp(cell_.variant & 1 ? "moss" : "scrub"), bestTone);
    else
      canvas_.shade(x, y, ramp("dust"), 0.4 + 0.2 * n - 0.22 * shadow);
  }

  // Concrete slabs of 8 pixels, raised a little: their upper left lips catch the light, their
  // lower right lips and the ground beyond them lie in shade.
  void paintPad(int x, int y) {
    const double px = x + 0.5, py = y + 0.5;
    if (pad(px, py) < 0.5) {
      // Ground just below and right of a pad lies in its shade.
      if (pad(px - 1.6, py - 1.6) >= 0.5) canvas_.adjust(x, y, -0.28);
      return;
    }
    const double n = tileNoise(px, py, 4, 47u);
    // x / 8 and y / 8 split the tile into 2 × 2 slabs, and each slab's tone is shifted by up to
    // ±0.04.
    const double slab = hashUnit(x / 8, y / 8, cell_.variant, 71u) - 0.5;
    double tone = 0.55 + 0.1 * n + 0.08 * slab;
    if (x % 8 == 7 || y % 8 == 7) tone -= 0.16;
    if (tileNoise(px, py, 2, 83u, 2) > 0.3) tone -= 0.08;  // oil and weather
    // Edge lips come after the seams and the oil; the shaded lip is set last, so a pixel on both
    // kinds of edge ends at 0.25.
    if (pad(px - 1.0, py) < 0.5 || pad(px, py - 1.0) < 0.5) tone = 0.85;
    if (pad(px + 1.0, py) < 0.5 || pad(px, py + 1.0) < 0.5) tone = 0.25;
    canvas_.shade(x, y, ramp("concrete1"), tone);
  }

  bool onRoad(int x, int y) const {
    const uint8_t r = cell_.road;
    // The centre square covers columns and rows 3 to 12. Each arm bit extends it to one edge of
    // the tile: kNorth, for example, adds columns 3 to 12 over rows 0 to 7.
    const bool across = y >= 3 && y <= 12, up = x >= 3 && x <= 12;
    return (up && across) || (up && y < 8 && (r & kNorth)) || (up && y >= 8 && (r & kSouth)) ||
           (across && x >= 8 && (r & kEast)) || (across && x < 8 && (r & kWest));
  }

  void paintRoad() {
    const uint8_t r = cell_.road;
    const bool upDown = r & (kNorth | kSouth), sideways = r & (kEast | kWest);
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        if (onRoad(x, y)) {
          double tone = 0.45 + 0.12 * tileNoise(px, py, 8, 101u);
          if (tileNoise(px, py, 2, 103u, 2) > 0.28) tone -= 0.1;  // patched
          canvas_.shade(x, y, ramp("asphalt1"), tone);
          const bool centre = x >= 3 && x <= 12 && y >= 3 && y <= 12;
          const bool crossing = centre && upDown && sideways;
          const bool dashUp = upDown && (x == 7 || x == 8) && y % 8 >= 1 && y % 8 <= 4;
          // Sideways dashes appear only when the road has no up or down arm, so bends and
          // T-junctions show only the up-and-down dashes.
          const bool dashAcross = sideways && !upDown && (y == 7 || y == 8) && x % 8 >= 1 && x % 8 <= 4;
          if (!crossing && (dashUp || dashAcross))
            canvas_.shade(x, y, ramp("marking"), 0.75 + 0.1 * tileNoise(px, py, 8, 107u));
        } else if (onRoad(x - 1, y) || onRoad(x, y - 1)) {
          canvas_.shade(x, y, ramp("concrete1"), 0.35);  // kerb in the road's shade
        } else if (onRoad(x + 1, y) || onRoad(x, y + 1)) {
          canvas_.shade(x, y, ramp("concrete1"), 0.8);  // kerb catching the light
        }
      }
  }

  // A round steel hatch over 2 × 2 tiles: a domed lid split in four, a dark gap, a ring of
  // warning stripes with four lamps, and a groove in the slab round it.
  void paintHatch() {
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) {
        // Distances are measured from the corner shared by the hatch's four slices: slice (0, 0)
        // spans dx −16 to 0.
        const double dx = cell_.sliceX * kTile + x + 0.5 - kTile, dy = cell_.sliceY * kTile + y + 0.5 - kTile;
        const double r = std::hypot(dx, dy);
        const double angle = std::atan2(dy, dx);
        const double light = (-dx - dy) / (r + 1e-9) * 0.7071;
        if (r < 10.5) {
          const double nz = std::sqrt(std::max(0.0, 1 - (r / 11) * (r / 11)));
          double tone = 0.3 + 0.35 * (-dx * 0.6 - dy * 0.6) / 11 + 0.3 * nz;
          if (std::abs(dx) < 0.6 || std::abs(dy) < 0.6) tone = 0.08;  // the lid's four leaves
          // fmod by π/4 places eight bolts on the ring of radius 7.5.
          if (std::abs(r - 7.5) < 0.7 && std::fmod(angle + 2 * std::numbers::pi, std::numbers::pi / 4) < 0.28)
            tone = 0.9;  // bolts
          if (r < 2.5) tone = 0.7 + 0.2 * light;
          canvas_.shade(x, y, ramp("steel1"), tone);
        } else if (r < 11.8) {
          canvas_.shade(x, y, ramp("steel1"), 0.0);
        } else if (r < 14.2) {
          // The stripe ring is split into 20 sectors. Sectors 2, 7, 12 and 17 hold the four lamps
          // near radius 13, and the other odd sectors are hazard colour.
          const int stripe = static_cast<int>(std::floor((angle + std::numbers::pi) / (2 * std::numbers::pi) * 20));
          if (stripe % 5 == 2 && std::abs(r - 13.0) < 0.9)
            canvas_.shade(x, y, ramp("lamp"), 0.75 + 0.25 * light);
          else if (stripe % 2)
            canvas_.shade(x, y, ramp("hazard"), 0.6 + 0.25 * light);
          else
            canvas_.shade(x, y, ramp("asphalt1"), 0.2 + 0.1 * light);
        } else if (r < 15.2) {
          // The inner half of the groove is shaded and its outer half is lit.
          canvas_.shade(x, y, ramp("concrete1"), r < 14.7 ? 0.45 - 0.2 * light : 0.5 + 0.3 * light);
        }
      }
  }

  const Cell& cell_;
  GroundCanvas canvas_;
  std::map<std::string, int> ids_;
};

}  // namespace

std::string Cell::key() const {
  std::string k;
  // The hatch slice is added to the key only when hatch is set, which matches paint reading the
  // slice only in paintHatch.
  for (const Corner& c : corners) k += std::to_string(c.terrain) + (c.pad ? "p" : "n");
  k += "v" + std::to_string(variant) + "r" + std::to_string(road);
  if (hatch) k += "h" + std::to_string(sliceX) + std::to_string(sliceY);
  return k;
}

const std::vector<std::string>& groundRampNames() {
  static const std::vector<std::string> names = {"dust",   "sandstone", "scrub", "redrock", "asphalt1", "concrete1",
                                                 "steel1", "hazard",    "rust1", "moss",    "marking",  "lamp"};
  return names;
}

GroundCanvas paintTile(const Cell& cell, const GroundRamps& ramps) { return TilePainter(cell, ramps).paint(); }

}  // namespace stage1
