#include "tools/art/models/ground_tiles.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/art/kit/noise.h"
#include "tools/art/models/ground_structures.h"

namespace {

constexpr int kTile = kGroundTilePixels;

class TilePainter {
 public:
  TilePainter(const CellSpec& cell, const GroundRamps& ramps) : cell_(cell), ramps_(ramps), canvas_(kTile, kTile) {
    for (const char* name : {"sea", "shallows", "sand", "grass", "forest", "soil", "rock", "concrete", "metal", "roof",
                             "paint", "crops", "lamps", "asphalt"})
      ids_[name] = ramps.id(name);
  }

  GroundCanvas paint() {
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) paintNatural(x, y);
    paintSwell();
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) paintSurfaces(x, y);
    paintDrain();
    if (cell_.road) paintRoad();
    if (cell_.taxiLine) paintTaxiLine();
    if (cell_.structure != Structure::none) paintStructureSlice(canvas_, cell_, ramps_);
    return canvas_;
  }

 private:
  int ramp(const char* name) const { return ids_.at(name); }

  // The natural terrain's rank at a point of the tile, with a rim shaped by noise.
  double natural(double x, double y) const {
    const double u = x / kTile, w = y / kTile;
    const Corner* c = cell_.corners;
    return bilinear(c[0].terrain, c[1].terrain, c[2].terrain, c[3].terrain, u, w) + 0.9 * tileNoise(x, y, 4, 11u);
  }

  double surface(Surface s, double x, double y) const {
    const double u = x / kTile, w = y / kTile;
    const Corner* c = cell_.corners;
    auto on = [&](int k) { return c[k].surface == s ? 1.0 : 0.0; };
    return bilinear(on(0), on(1), on(2), on(3), u, w);
  }

  // Pixels from the level `rank` to this point across the rim, by the terrain's slope here.
  double distanceAcross(double x, double y, double level) const {
    const double v = natural(x, y);
    const double gx = natural(x + 0.5, y) - natural(x - 0.5, y), gy = natural(x, y + 0.5) - natural(x, y - 0.5);
    const double slope = std::max(std::sqrt(gx * gx + gy * gy), 0.02);
    return (v - level) / slope;
  }

  void paintNatural(int x, int y) {
    const double px = x + 0.5, py = y + 0.5;
    const double v = natural(px, py);
    const double n = tileNoise(px, py, 8, 23u);
    if (v < 0.5) {
      // Open water: colour 29, the colour the slow stars show over; lighter near the shallows.
      const double toShallows = -distanceAcross(px, py, 0.5);
      canvas_.fix(x, y, toShallows < 1.0 ? seaEntry(3) : toShallows < 2.5 ? seaEntry(2) : seaEntry(1));
      return;
    }
    if (v < 1.5) {
      // Shallows: the waves run toward the beach, one pixel a frame, in bands a pixel wide.
      const double fromShore = -distanceAcross(px, py, 1.5);
      const int phase = static_cast<int>(std::floor(fromShore)) & 3;
      if (fromShore < 2.0)
        canvas_.fix(x, y, ramps_.surf[static_cast<size_t>(phase)]);
      else if (fromShore < 6.0)
        canvas_.fix(x, y, ramps_.ripple[static_cast<size_t>(phase)]);
      else
        canvas_.shade(x, y, ramp("shallows"), 0.15 + 0.5 * (v - 0.5) + 0.15 * n);
      return;
    }
    if (v < 2.5) {
      const double fromWater = distanceAcross(px, py, 1.5);
      if (fromWater < 1.5)
        canvas_.shade(x, y, ramp("sand"), 0.22 + 0.1 * n);  // wet sand
      else
        canvas_.shade(x, y, ramp("sand"), 0.55 + 0.35 * n + 0.08 * std::min(fromWater / 6.0, 1.0));
      return;
    }
    if (v < 3.5) {
      const double tuft = hashUnit(x, y, cell_.variant, 91u);
      double tone = 0.42 + 0.5 * n + 0.1 * tileNoise(px, py, 16, 29u, 1);
      if (tuft > 0.93) tone += 0.2;
      if (tuft < 0.05) tone -= 0.18;
      canvas_.shade(x, y, ramp("grass"), tone);
      return;
    }
    paintCanopy(x, y);
  }

  int seaEntry(int k) const { return ramps_.ramps[static_cast<size_t>(ramp("sea"))][static_cast<size_t>(k)]; }

  // Tree crowns on a jittered 4-pixel lattice that repeats with the tile.
  void paintCanopy(int x, int y) {
    double best = -1.0, bestTone = 0.0;
    const double px = x + 0.5, py = y + 0.5;
    for (int j = -1; j <= 4; ++j)
      for (int i = -1; i <= 4; ++i) {
        const int wi = (i + 4) % 4, wj = (j + 4) % 4;
        const double cx = 4.0 * i + 2.0 + 2.0 * (hashUnit(wi, wj, 1, 57u) - 0.5);
        const double cy = 4.0 * j + 2.0 + 2.0 * (hashUnit(wi, wj, 2, 57u) - 0.5);
        const double r = 2.5 + 0.8 * hashUnit(wi, wj, 3, 57u);
        const double dx = px - cx, dy = py - cy;
        const double dome = r * r - dx * dx - dy * dy;
        if (dome <= 0.0) continue;
        // The lower crowns stand in front of the higher ones.
        const double order = cy * 10.0 + dome;
        if (order <= best) continue;
        best = order;
        const double nz = std::sqrt(dome) / r;
        const double lit = (-dx * 0.62 - dy * 0.55) / r + nz * 0.5;
        bestTone = 0.28 + 0.45 * lit + 0.1 * hashUnit(wi, wj, 4, 57u);
      }
    if (best < 0.0) {
      canvas_.shade(x, y, ramp("forest"), 0.02);
      return;
    }
    canvas_.shade(x, y, ramp("forest"), bestTone);
  }

  // Short crests on open water that glint along their length, the same in every plain sea tile
  // of a variant and kept inside the tile.
  void paintSwell() {
    for (int s = 0; s < 3; ++s) {
      const uint32_t h = hashPoint(cell_.variant, s, 0, 313u);
      const int length = 3 + static_cast<int>(h % 3);
      const int sx = 1 + static_cast<int>((h >> 4) % static_cast<uint32_t>(kTile - length - 2));
      const int sy = 2 + 5 * s + static_cast<int>((h >> 9) % 2);
      bool open = true;
      for (int k = -1; k <= length; ++k)
        for (int dy = -1; dy <= 1; ++dy)
          if (natural(sx + k + 0.5, sy + dy + 0.5) > 0.2) open = false;
      if (!open) continue;
      for (int k = 0; k < length; ++k) {
        // Colours move from entry n + 1 to n: the glint runs right along the crest.
        canvas_.fix(sx + k, sy, ramps_.swell[static_cast<size_t>((length - 1 - k) & 3)]);
        if (k > 0 && k < length - 1) canvas_.fix(sx + k, sy + 1, seaEntry(0));
      }
    }
  }

  void paintSurfaces(int x, int y) {
    const double px = x + 0.5, py = y + 0.5;
    const double field = surface(kField, px, py);
    const double concrete = surface(kConcrete, px, py);
    const double edge = 1.3 / kTile;
    if (field >= 0.5) {
      const bool soil = cell_.fieldRows >= 2;
      const int along = (cell_.fieldRows & 1) ? x : y;
      const double n = tileNoise(px, py, 8, 41u);
      if (field < 0.5 + edge) {
        canvas_.shade(x, y, ramp("forest"), 0.3 + 0.2 * n);  // hedgerow
      } else if (along % 3 == 0) {
        canvas_.shade(x, y, ramp(soil ? "soil" : "crops"), 0.18 + 0.1 * n);
      } else {
        canvas_.shade(x, y, ramp(soil ? "soil" : "crops"), 0.5 + 0.25 * n);
      }
    }
    const double apron = surface(kApron, px, py);
    if (concrete >= 0.5) {
      // Slabs of 8 pixels, each laid a little differently, with dark joints.
      const double n = tileNoise(px, py, 4, 47u);
      const double slab = hashUnit(x / 8, y / 8, cell_.variant, 71u) - 0.5;
      double tone = 0.45 + 0.1 * n + 0.08 * slab;
      if (x % 8 == 7 || y % 8 == 7) tone -= 0.12;
      if (tileNoise(px, py, 2, 83u, 2) > 0.3) tone -= 0.08;  // oil and weather
      if (concrete < 0.5 + edge) tone = kerb(kConcrete, px, py);
      canvas_.shade(x, y, ramp("concrete"), tone);
    } else if (apron >= 0.5) {
      const double n = tileNoise(px, py, 8, 61u);
      double tone = 0.4 + 0.1 * n;
      if (x % 16 == 15 || y % 16 == 15) tone -= 0.08;
      canvas_.shade(x, y, ramp("asphalt"), tone);
      // A painted edge where the apron meets the slabs.
      if (apron < 0.5 + edge) canvas_.shade(x, y, ramp("paint"), 0.55);
    } else if (surface(kConcrete, px - 1.6, py - 1.6) >= 0.5) {
      // The slab's edge throws a shadow down and to the right.
      const GroundPixel& p = canvas_.at(x, y);
      if (p.ramp < 0)
        canvas_.fix(x, y, seaEntry(0));
      else
        canvas_.adjust(x, y, -0.3);
    }
  }

  // A drain cover on some plain slabs, so a wide base is not an empty one. Only whole plain
  // tiles carry one, inside the tile.
  void paintDrain() {
    const Corner& c = cell_.corners[0];
    for (const Corner& k : cell_.corners)
      if (k.surface != c.surface) return;
    if (c.surface == kConcrete && cell_.variant == 1) {
      for (int y = 3; y < 8; ++y)
        for (int x = 4; x < 9; ++x) {
          const double r = std::hypot(x + 0.5 - 6.5, y + 0.5 - 5.5);
          if (r < 2.6) canvas_.shade(x, y, ramp("metal"), r < 1.6 ? 0.25 : x + y < 12 ? 0.15 : 0.55);
        }
    }
  }

  // A kerb: lit where the slab faces the upper left, dark where it faces away.
  double kerb(Surface s, double px, double py) const {
    const double gx = surface(s, px + 1, py) - surface(s, px - 1, py);
    const double gy = surface(s, px, py + 1) - surface(s, px, py - 1);
    return gx + gy > 0.0 ? 0.78 : 0.12;
  }

  bool onRoad(int x, int y) const {
    const bool across = y >= 4 && y < 12, upDown = x >= 4 && x < 12;
    if (across && upDown) return true;
    if (upDown && y < 4) return cell_.road & kNorth;
    if (upDown && y >= 12) return cell_.road & kSouth;
    if (across && x < 4) return cell_.road & kWest;
    if (across && x >= 12) return cell_.road & kEast;
    return false;
  }

  void paintRoad() {
    const bool straightUp = cell_.road == (kNorth | kSouth), straightAcross = cell_.road == (kEast | kWest);
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) {
        if (!onRoad(x, y)) {
          // The road's shadow on water under a bridge.
          if (onRoad(x - 1, y - 1) && canvas_.at(x, y).ramp < 0 && natural(x + 0.5, y + 0.5) < 1.5)
            canvas_.fix(x, y, seaEntry(0));
          continue;
        }
        const double px = x + 0.5, py = y + 0.5;
        // A bridge where the road crosses open water; slabs and aprons carry it themselves.
        const bool water = natural(px, py) < 1.5 && surface(kConcrete, px, py) < 0.5 && surface(kApron, px, py) < 0.5;
        const bool rim = !onRoad(x - 1, y) || !onRoad(x + 1, y) || !onRoad(x, y - 1) || !onRoad(x, y + 1);
        if (water) {
          canvas_.shade(x, y, ramp(rim ? "metal" : "concrete"), rim ? 0.7 : 0.5 + 0.08 * tileNoise(px, py, 4, 5u));
          continue;
        }
        double tone = 0.38 + 0.12 * tileNoise(px, py, 8, 53u);
        if (rim) tone = 0.62;
        canvas_.shade(x, y, ramp("asphalt"), tone);
        // A dashed centre line along the arms, and the whole length of a straight road.
        const bool upArm = x >= 7 && x < 9 && (straightUp || y < 4 || y >= 12);
        const bool acrossArm = y >= 7 && y < 9 && (straightAcross || x < 4 || x >= 12);
        if ((upArm && y % 8 < 4) || (acrossArm && x % 8 < 4)) canvas_.shade(x, y, ramp("paint"), 0.7);
      }
  }

  // A yellow guide line along the arms, as aprons have to lead aircraft to their stands.
  void paintTaxiLine() {
    const uint8_t arms = cell_.taxiLine;
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) {
        const bool upDown = x >= 7 && x < 9 && ((y < 9 && (arms & kNorth)) || (y >= 7 && (arms & kSouth)));
        const bool across = y >= 7 && y < 9 && ((x < 9 && (arms & kWest)) || (x >= 7 && (arms & kEast)));
        if (upDown || across) canvas_.shade(x, y, ramp("paint"), x == 7 || y == 7 ? 0.8 : 0.6);
      }
  }

  const CellSpec& cell_;
  const GroundRamps& ramps_;
  GroundCanvas canvas_;
  std::map<std::string, int> ids_;
};

}  // namespace

StructureSize structureSize(Structure s) {
  switch (s) {
    case Structure::barn:
    case Structure::warehouse:
      return {2, 1};
    case Structure::hangar:
      return {4, 3};
    case Structure::barracks:
      return {3, 1};
    case Structure::containers:
      return {2, 1};
    case Structure::plant:
    case Structure::jet:
      return {2, 2};
    case Structure::crane:
      return {1, 2};
    case Structure::helipad:
    case Structure::tanks:
      return {2, 2};
    default:
      return {1, 1};
  }
}

std::string CellSpec::key() const {
  std::string k;
  for (const Corner& c : corners) {
    k += static_cast<char>('0' + c.terrain);
    k += static_cast<char>('0' + c.surface);
  }
  k += static_cast<char>('0' + variant);
  k += static_cast<char>('a' + road);
  k += static_cast<char>('a' + taxiLine);
  k += static_cast<char>('0' + fieldRows);
  k += static_cast<char>('A' + static_cast<int>(structure));
  k += static_cast<char>('0' + sliceX);
  k += static_cast<char>('0' + sliceY);
  return k;
}

const std::vector<std::string>& groundRampNames() {
  static const std::vector<std::string> names = {"sea",      "shallows", "sand", "grass", "forest", "soil",  "rock",
                                                 "concrete", "metal",    "roof", "paint", "crops",  "lamps", "asphalt"};
  return names;
}

GroundCanvas paintTile(const CellSpec& cell, const GroundRamps& ramps) { return TilePainter(cell, ramps).paint(); }
