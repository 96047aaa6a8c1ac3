#include "tools/art/stage6/ground.h"

#include <algorithm>
#include <cmath>

#include "tools/art/kit/noise.h"

namespace {

enum Ramp { kAshRamp, kBasaltRamp, kOchreRamp, kCinderRamp, kPlatingRamp, kHazardRamp, kGlowRamp, kSulphurRamp };

constexpr int kTile = 16;
constexpr double kPi = 3.14159265358979323846;

// Noise that repeats every tile, so that what two neighbouring tiles paint meets at their edge.
double tileNoise(double i, double j, uint32_t seed) { return tiledFractalNoise(i / 4.0, j / 4.0, 4, 3, seed); }

// 1 in the middle of a tile, 0 on its edges: details that may differ between equal cells.
double window(double i, double j) { return std::sin(kPi * (i + 0.5) / kTile) * std::sin(kPi * (j + 0.5) / kTile); }

double bilinear(const double v[4], double i, double j) {
  const double u = (i + 0.5) / kTile, w = (j + 0.5) / kTile;
  return (v[0] * (1 - u) + v[1] * u) * (1 - w) + (v[2] * (1 - u) + v[3] * u) * w;
}

// The height field a cell is shaped by: its corners, the shared tile noise, and the variant's
// own noise inside the tile.
double heightAt(const double corners[4], int variant, double i, double j) {
  return bilinear(corners, i, j) + 0.7 * (tileNoise(i, j, 11) - 0.5) +
         0.6 * window(i, j) * (tileNoise(i, j, 200u + static_cast<uint32_t>(variant)) - 0.5);
}

// Lit from the upper left: positive where the surface rises toward the lower right.
double lightAt(const double corners[4], int variant, double i, double j) {
  return heightAt(corners, variant, i + 1, j + 1) - heightAt(corners, variant, i - 1, j - 1);
}

// The lava's four cycle entries laid in bands that fall along the flow, so the rotation runs
// the molten rock down the screen; the band edges wander with the noise.
int lavaEntry(int lavaFirst, int i, int j, double wander) {
  return lavaFirst + ((j / 2 + static_cast<int>(wander * 6.0) + i / 8) & 3);
}

bool platedAt(const GroundCell& cell, int i, int j) {
  return cell.corners[(j < kTile / 2 ? 0 : 2) + (i < kTile / 2 ? 0 : 1)].plated;
}

void paintTerrain(GroundCanvas& c, const GroundCell& cell, int lavaFirst) {
  double levels[4];
  for (int k = 0; k < 4; ++k) levels[k] = cell.corners[k].level;
  for (int j = 0; j < kTile; ++j)
    for (int i = 0; i < kTile; ++i) {
      const double e = heightAt(levels, cell.variant, i, j);
      const double light = std::clamp(lightAt(levels, cell.variant, i, j), -1.0, 1.0);
      const double grain = tileNoise(i * 3.0, j * 3.0, 31) - 0.5;
      if (e < 0.38) {
        c.fix(i, j, lavaEntry(lavaFirst, i, j, tileNoise(i, j, 41)));
      } else if (e < 0.55) {
        // The crust at the lava's edge, still glowing.
        c.shade(i, j, kGlowRamp, 0.95 - (e - 0.38) * 3.0 + grain * 0.3);
      } else if (e < 1.55) {
        const double ember = std::clamp(1.0 - (e - 0.55) * 2.5, 0.0, 1.0);
        if (ember > 0.55 && grain > 0.1)
          c.shade(i, j, kGlowRamp, 0.25 + ember * 0.3);
        else if (e > 1.0 && tileNoise(i * 2.0, j * 2.0, 57) > 0.7)
          c.shade(i, j, kSulphurRamp, 0.45 + light * 0.8 + grain * 0.4);
        else
          c.shade(i, j, kCinderRamp, 0.3 + (e - 0.55) * 0.35 + light * 0.9 + grain * 0.35);
      } else if (e < 2.45) {
        const double rock = tileNoise(i * 2.0, j * 2.0, 73);
        if (rock > 0.66)
          c.shade(i, j, kBasaltRamp, 0.2 + (rock - 0.66) * 2.2 + light * 1.6);
        else
          c.shade(i, j, kAshRamp, 0.5 + light * 0.9 + grain * 0.35 - (2.45 - e) * 0.15);
      } else {
        // Canyon walls: strata follow the height, the cliffs are lit or in shade.
        const double strata = e * 4.0 - std::floor(e * 4.0) - 0.5;
        c.shade(i, j, kOchreRamp, 0.48 + light * 1.4 + strata * 0.22 + grain * 0.2);
      }
    }
}

void paintPlating(GroundCanvas& c, const GroundCell& cell, int lavaFirst) {
  for (int j = 0; j < kTile; ++j)
    for (int i = 0; i < kTile; ++i) {
      if (!platedAt(cell, i, j)) {
        // The deck's shadow on the ground at its lower right.
        if ((i > 0 && platedAt(cell, i - 1, j)) || (j > 0 && platedAt(cell, i, j - 1))) c.adjust(i, j, -0.3);
        continue;
      }
      const double grain = tileNoise(i * 3.0, j * 3.0, 91) - 0.5;
      double tone = 0.5 + grain * 0.12 + (cell.tint - 1) * 0.08;
      const bool openLeft = i > 0 && !platedAt(cell, i - 1, j), openTop = j > 0 && !platedAt(cell, i, j - 1);
      const bool openRight = i < kTile - 1 && !platedAt(cell, i + 1, j);
      const bool openBottom = j < kTile - 1 && !platedAt(cell, i, j + 1);
      // Panel seams: lit on their upper left, dark on their lower right.
      const int panel = cell.variant == 1 ? 8 : 16;
      if (i % panel == 0 || j % panel == 0) tone = 0.72;
      if (i % panel == panel - 1 || j % panel == panel - 1) tone = 0.26;
      const int pi = i % panel, pj = j % panel;
      if ((pi == 2 || pi == panel - 3) && (pj == 2 || pj == panel - 3)) tone = 0.92;
      if ((pi == 3 || pi == panel - 2) && (pj == 3 || pj == panel - 2)) tone = 0.18;
      if (openLeft || openTop) tone = 0.9;
      if (openRight || openBottom) tone = 0.12;
      c.shade(i, j, kPlatingRamp, tone);
      if (cell.variant == 3 && !cell.conduit && !cell.vent) {
        // A hatch ringed in warning paint.
        const double r = std::hypot(i - 7.5, j - 7.5);
        if (r > 3.5 && r < 5.6) {
          const bool stripe = ((i + j) / 2) % 2 == 0;
          c.shade(i, j, stripe ? kHazardRamp : kPlatingRamp, stripe ? 0.7 - (r - 4.5) * 0.25 : 0.15);
        } else if (r <= 3.5) {
          c.shade(i, j, kPlatingRamp, 0.34 + (i - j) * 0.025);
        }
      }
      if (cell.variant == 2 && !cell.conduit && !cell.vent && (j == 1 || j == 14) && i > 0 && i < 15)
        c.shade(i, j, kHazardRamp, ((i / 2) % 2) ? 0.75 : 0.2);
    }
  if (cell.variant == 4 && !cell.conduit && !cell.vent) {
    // A raised block on the deck: lit on its upper left, its shadow cast to the lower right.
    for (int j = 2; j < 15; ++j)
      for (int i = 2; i < 15; ++i) {
        if (!platedAt(cell, i, j)) continue;
        const bool top = i <= 12 && j <= 12;
        if (top) {
          double tone = 0.62 + (tileNoise(i * 3.0, j * 3.0, 97) - 0.5) * 0.1;
          if (i == 2 || j == 2) tone = 0.92;
          if (i == 12 || j == 12) tone = 0.3;
          if (i >= 6 && i <= 8 && j >= 6 && j <= 8) tone = 0.15;
          c.shade(i, j, kPlatingRamp, tone);
          if (i == 7 && j == 7) c.shade(i, j, kGlowRamp, 0.9);
        } else if (i >= 4 && j >= 4) {
          c.shade(i, j, kPlatingRamp, 0.08);
        }
      }
  }
  if (cell.vent) {
    for (int j = 4; j < 12; ++j)
      for (int i = 4; i < 12; ++i) {
        const bool slit = j % 2 == 1 && i > 4 && i < 11;
        if (slit)
          c.shade(i, j, kGlowRamp, 0.65 + (11 - i) * 0.05);
        else
          c.shade(i, j, kPlatingRamp, i == 4 || j == 4 ? 0.12 : (i == 11 || j == 11 ? 0.8 : 0.2));
      }
  }
  if (cell.conduit) {
    // Channels of molten metal from the middle to each arm's edge, glowing at their rims.
    auto inChannel = [&](int i, int j, int lo, int hi) {
      const bool across = j >= lo && j <= hi, along = i >= lo && i <= hi;
      const bool middle = across && along;
      return middle || (along && ((cell.conduit & kUp) && j < hi)) || (along && (cell.conduit & kDown) && j > lo) ||
             (across && (cell.conduit & kLeft) && i < hi) || (across && (cell.conduit & kRight) && i > lo);
    };
    for (int j = 0; j < kTile; ++j)
      for (int i = 0; i < kTile; ++i) {
        if (inChannel(i, j, 6, 9)) {
          const bool horizontal = (j >= 6 && j <= 9) && !(i >= 6 && i <= 9);
          c.fix(i, j, horizontal ? lavaFirst + ((i / 2 + 4 - j / 4) & 3) : lavaFirst + ((j / 2) & 3));
        } else if (inChannel(i, j, 5, 10)) {
          c.shade(i, j, kGlowRamp, 0.8);
        } else if (inChannel(i, j, 4, 11)) {
          c.shade(i, j, kPlatingRamp, 0.1);
        }
      }
  }
}

// The smooth course of the lava river, in corner columns, at `up` rows from the bottom.
double riverCentre(double up) { return 10.0 + 4.5 * std::sin(up / 23.0) + 2.0 * std::sin(up / 9.7 + 1.3); }

}  // namespace

std::string GroundCell::key() const {
  std::string k;
  for (const Corner6& c : corners) k += std::to_string(c.level) + (c.plated ? "p" : "n");
  return k + "v" + std::to_string(variant) + "t" + std::to_string(tint) + "c" + std::to_string(conduit) + "g" +
         std::to_string(vent);
}

std::string UpperCell::key() const {
  return std::to_string(crag[0]) + std::to_string(crag[1]) + std::to_string(crag[2]) + std::to_string(crag[3]) + "p" +
         std::to_string(piece) + "." + std::to_string(part) + "c" + std::to_string(column) + "l" +
         std::to_string(line) + "v" + std::to_string(variant);
}

const std::vector<std::string>& stage6RampNames() {
  static const std::vector<std::string> names = {"ash",     "basalt",  "ochre", "cinder",
                                                 "plating", "warning", "glow",  "sulphur"};
  return names;
}

bool loadStage6Ramps(const PalettePlan& plan, GroundRamps& ramps, int& lavaFirst, std::string& why) {
  for (const std::string& name : stage6RampNames()) {
    const PlanRange* range = plan.range(name);
    if (!range || range->kind != RangeKind::ramp) {
      why = "the palette plan has no ramp " + name;
      return false;
    }
    ramps.names.push_back(name);
    ramps.ramps.push_back(range->indices);
  }
  const PlanRange* lava = plan.range("lava");
  if (!lava || lava->kind != RangeKind::cycle || lava->indices.size() != 4) {
    why = "the palette plan has no four-entry cycle lava";
    return false;
  }
  lavaFirst = lava->indices.front();
  return true;
}

GroundCanvas paintGroundCell(const GroundCell& cell, const GroundRamps& ramps, int lavaFirst) {
  (void)ramps;
  GroundCanvas c(kTile, kTile);
  paintTerrain(c, cell, lavaFirst);
  paintPlating(c, cell, lavaFirst);
  return c;
}

namespace {

// A girder span: two chords joined by a lattice, the light through it; bearing plates at its ends.
void paintGirder(GroundCanvas& c, const UpperCell& cell) {
  for (int j = 0; j < kTile; ++j)
    for (int i = 0; i < kTile; ++i) {
      double tone = -1.0;
      if (j == 3 || j == 11) tone = 0.85;
      if (j == 4 || j == 12) tone = 0.22;
      if (j >= 5 && j <= 10 && ((i + j) % 8 == 0 || (i - j + 16) % 8 == 0)) tone = 0.45;
      if (j >= 5 && j <= 10 && ((i + j) % 8 == 1 || (i - j + 16) % 8 == 1)) tone = 0.2;
      if (j == 3 && i % 4 == 1) tone = 0.95;
      const bool bearing = (cell.part == 1 && i <= 3) || (cell.part == 2 && i >= 12);
      if (bearing && j >= 2 && j <= 13) tone = (i == 0 || i == 12 || j == 2) ? 0.8 : (j == 13 ? 0.1 : 0.4);
      if (tone >= 0) c.shade(i, j, kPlatingRamp, tone);
    }
}

// A bridge deck: plates between kerbs, rails with their posts along both edges, its abutments at
// the ends; ten pixels wide where it is solid.
void paintDeck(GroundCanvas& c, const UpperCell& cell) {
  for (int j = 3; j <= 12; ++j)
    for (int i = 0; i < kTile; ++i) {
      const double grain = tileNoise(i * 3.0, j * 3.0, 151) - 0.5;
      double tone = 0.5 + grain * 0.15;
      if (j == 3) tone = 0.9;
      if (j == 4) tone = i % 4 == 0 ? 0.95 : 0.3;  // the rail and its posts
      if (j == 11) tone = i % 4 == 0 ? 0.7 : 0.25;
      if (j == 12) tone = 0.08;
      if (j >= 5 && j <= 10 && i % 8 == 7) tone = 0.26;  // the plates' seams
      if (j >= 5 && j <= 10 && i % 8 == 0) tone = 0.7;
      c.shade(i, j, kPlatingRamp, tone);
      if (j >= 6 && j <= 9 && (i % 8 == 3 || i % 8 == 4) && j % 3 == 0) c.shade(i, j, kHazardRamp, 0.6);
    }
  if (cell.part == 0) return;
  // The abutment: a block of masonry the deck rests on.
  for (int j = 1; j <= 14; ++j)
    for (int i = 0; i < 6; ++i) {
      const int x = cell.part == 1 ? i : kTile - 1 - i;
      const bool lit = j == 1 || (cell.part == 1 ? i == 0 : i == 5);
      const bool dark = j == 14 || (cell.part == 1 ? i == 5 : i == 0);
      c.shade(x, j, kBasaltRamp, lit ? 0.8 : dark ? 0.05 : 0.35 + (tileNoise(x * 3.0, j * 3.0, 157) - 0.5) * 0.3);
    }
}

// A stone arch over the rift, seen from above: a band eight pixels wide curving from both sides
// of the screen up to its crown. `column` and `line` place the cell inside the three rows.
void paintArch(GroundCanvas& c, const UpperCell& cell) {
  for (int j = 0; j < kTile; ++j)
    for (int i = 0; i < kTile; ++i) {
      const double x = cell.column * kTile + i, y = cell.line * kTile + j;
      const double u = (x - 160.0) / 150.0;
      const double middle = 8.0 + 34.0 * u * u;
      const double d = y - middle;
      if (std::fabs(u) > 1.06 || d < -4.0 || d > 4.0) continue;
      const double grain = tileNoise(i * 3.0, j * 3.0, 163) - 0.5;
      // Voussoirs: joints across the band every 12 pixels along it.
      const bool joint = static_cast<int>(std::floor(x + 2.0 * d)) % 12 == 0;
      double tone = d < -3.0 ? 0.85 : d > 3.0 ? 0.08 : 0.45 - d * 0.05 + grain * 0.25;
      if (joint && std::fabs(d) <= 3.0) tone = 0.18;
      c.shade(i, j, kOchreRamp, tone);
    }
}

// A drift of smoke or steam: every other pixel of a ragged puff, so what is under it shows
// through. `column` and `line` place the cell in its puff of 6 × 3 cells.
void paintSmoke(GroundCanvas& c, const UpperCell& cell) {
  for (int j = 0; j < kTile; ++j)
    for (int i = 0; i < kTile; ++i) {
      if ((i + j) % 2 != 0) continue;
      const double x = cell.column * kTile + i, y = cell.line * kTile + j;
      const double dx = (x - 48.0) / 46.0, dy = (y - 24.0) / 20.0;
      const double ragged = tiledFractalNoise(x / 16.0, y / 16.0, 8, 3, 171u + cell.variant) - 0.5;
      const double r = dx * dx + dy * dy + ragged * 0.8;
      if (r > 1.0) continue;
      c.shade(i, j, kAshRamp, 0.95 - r * 0.35 - dy * 0.1);
    }
}

}  // namespace

GroundCanvas paintUpperCell(const UpperCell& cell, const GroundRamps& ramps) {
  (void)ramps;
  GroundCanvas c(kTile, kTile);
  double flags[4];
  for (int k = 0; k < 4; ++k) flags[k] = cell.crag[k] ? 1.0 : 0.0;
  auto rock = [&](int i, int j) { return heightAt(flags, cell.variant, i, j) > 0.5; };
  for (int j = 0; j < kTile; ++j)
    for (int i = 0; i < kTile; ++i) {
      if (!rock(i, j)) continue;
      const double light = std::clamp(lightAt(flags, cell.variant, i, j), -1.0, 1.0);
      const double grain = tileNoise(i * 3.0, j * 3.0, 131) - 0.5;
      // The lip is near and in shade; its upper-left rim catches the light.
      if (!rock(i - 1, j - 1) || !rock(i - 1, j) || !rock(i, j - 1))
        c.shade(i, j, kOchreRamp, 0.62 + grain * 0.3);
      else if (!rock(i + 1, j + 1))
        c.shade(i, j, kBasaltRamp, 0.05);
      else
        c.shade(i, j, kBasaltRamp, 0.3 + light * 1.2 + grain * 0.4);
    }
  switch (cell.piece) {
    case kGirder:
      paintGirder(c, cell);
      break;
    case kDeck:
      paintDeck(c, cell);
      break;
    case kArch:
      paintArch(c, cell);
      break;
    case kSmoke:
      paintSmoke(c, cell);
      break;
    default:
      break;
  }
  return c;
}

Stage6Layout layoutStage6(int height, const std::vector<int>& clearUpperRows, const std::vector<GroundWork>& works) {
  Stage6Layout layout;
  layout.height = height;
  const int w = layout.width;
  std::vector<Corner6> corners(static_cast<size_t>((w + 1) * (height + 1)));
  auto corner = [&](int x, int row) -> Corner6& { return corners[static_cast<size_t>(row * (w + 1) + x)]; };

  for (int row = 0; row <= height; ++row) {
    const double up = height - row;  // corner rows counted from the bottom edge
    for (int x = 0; x <= w; ++x) {
      Corner6& c = corner(x, row);
      const double n = fractalNoise(x * 0.31, up * 0.17, 3, 7);
      const double centre = riverCentre(up);
      double riverWidth = 1.1 + 0.6 * std::sin(up / 13.0);
      // The canyon narrows the plain between rising walls; the lake spreads the lava wide.
      double wall = 0.0;
      if (up >= 70 && up < 215) wall = 3.5 + 2.5 * std::sin((up - 70) / 145.0 * kPi) + 1.5 * (n - 0.5);
      if (up >= 330 && up < 425) riverWidth = 3.0 + 5.0 * std::sin((up - 330) / 95.0 * kPi);
      // Basalt and ochre cliffs stand at the rift's edges on the plains and round the lake.
      if (up < 70 || (up >= 330 && up < 425))
        wall = std::max(wall, 2.3 + 1.2 * std::sin(up / 11.0 + 0.7) + 1.4 * (n - 0.5));
      const double d = std::fabs(x - centre);
      if (up < 70 && n > 0.68)
        c.level = kHighland;
      else if (x < wall || x > w - wall)
        c.level = kHighland;
      else if (d < riverWidth && !(up >= 330 && up < 425 && fractalNoise(x * 0.5, up * 0.3, 2, 9) > 0.62))
        c.level = kLava;
      else if (d < riverWidth + 1.1 || n < 0.22)
        c.level = kCinder;
      else
        c.level = kAsh;
      // The fortress: decks spreading over the plain, bridges across the lava, then the core.
      if (up >= 215 && up < 330) {
        const bool bridge = static_cast<int>(up) % 34 < 3 && x >= 3 && x <= 17;
        const bool deck = fractalNoise(x * 0.22, up * 0.11, 2, 13) > 0.58 && c.level != kLava;
        c.plated = bridge || deck;
      }
      if (up >= 425) {
        // Lava moats on both sides of the core's deck.
        const double moat = 2.0 + 1.0 * std::sin(up / 17.0);
        if (x < moat || x > w - moat) {
          c.level = kLava;
        } else if (x < moat + 1.2 || x > w - moat - 1.2) {
          c.level = kCinder;
        } else {
          c.plated = true;
          c.level = kAsh;
        }
      }
    }
  }

  // The ground works: every corner within reach of a work's middle is plated, so the cells under
  // it are whole deck plates with hard edges, over ash, cinder or a lava channel alike. The
  // corners run round every cell the reach touches, from the first cell's lower corner to the
  // last cell's upper one.
  for (const GroundWork& work : works) {
    const int left = std::max(0, (work.x - kGroundWorkReach) / 16);
    const int right = std::min(w, (work.x + kGroundWorkReach) / 16 + 1);
    const int low = std::max(0, (work.line - kGroundWorkReach) / 16);
    const int high = std::min(height, (work.line + kGroundWorkReach) / 16 + 1);
    for (int up = low; up <= high; ++up)
      for (int x = left; x <= right; ++x) corner(x, height - up).plated = true;
  }

  layout.ground.resize(static_cast<size_t>(w * height));
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < w; ++x) {
      GroundCell& cell = layout.ground[static_cast<size_t>(row * w + x)];
      cell.corners[0] = corner(x, row);
      cell.corners[1] = corner(x + 1, row);
      cell.corners[2] = corner(x, row + 1);
      cell.corners[3] = corner(x + 1, row + 1);
      // Hatches (variant 3) are rare; the plain variants vary the rest.
      const uint32_t pick = hashPoint(x, row, 0, 61) % 14;
      cell.variant = static_cast<uint8_t>(pick == 0 ? 3 : pick == 1 ? 2 : pick == 2 ? 4 : pick % 2);
      cell.tint = static_cast<uint8_t>(hashPoint(x / 2, row / 2, 3, 79) % 3);
    }
  // Conduits and vents on wholly plated cells: channels down two columns and across every 14th
  // row of the core, each arm drawn only toward a neighbour that carries the channel on.
  auto whollyPlated = [&](int x, int row) {
    if (x < 0 || x >= w || row < 0 || row >= height) return false;
    const GroundCell& cell = layout.ground[static_cast<size_t>(row * w + x)];
    return cell.corners[0].plated && cell.corners[1].plated && cell.corners[2].plated && cell.corners[3].plated;
  };
  auto onChannel = [&](int x, int row) {
    const int up = height - 1 - row;
    if (!whollyPlated(x, row) || up < 425) return false;
    return x == 6 || x == 13 || up % 14 == 7;
  };
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < w; ++x) {
      GroundCell& cell = layout.ground[static_cast<size_t>(row * w + x)];
      if (onChannel(x, row)) {
        const int up = height - 1 - row;
        const bool vertical = x == 6 || x == 13, horizontal = up % 14 == 7;
        if (vertical && onChannel(x, row - 1)) cell.conduit |= kUp;
        if (vertical && onChannel(x, row + 1)) cell.conduit |= kDown;
        if (horizontal && onChannel(x - 1, row)) cell.conduit |= kLeft;
        if (horizontal && onChannel(x + 1, row)) cell.conduit |= kRight;
      } else if (whollyPlated(x, row) && hashPoint(x, row, 1, 67) % 17 == 0) {
        cell.vent = 1;
      }
    }

  // The upper layer: one overpass at a time, every 450 lines of the stage or so, each placed by
  // the progress at which its lowest row enters the top of the screen. Row 0 and the holds' rows
  // stay clear.
  layout.upper.resize(static_cast<size_t>(w * height));
  auto upperCell = [&](int x, int row) -> UpperCell* {
    if (x < 0 || x >= w || row < 0 || row >= height) return nullptr;
    return &layout.upper[static_cast<size_t>(row * w + x)];
  };
  auto lowestRowAt = [&](int progress) { return (height * kTile - 16 - (2 * progress - 200)) / kTile; };
  struct Overpass {
    int progress;
    UpperPiece piece;
    int where;  // smoke: the puff's first column; lip: 0 the left corner, 1 the right
  };
  static constexpr Overpass kOverpasses[] = {
      {430, kGirder, 0},  {880, kSmoke, 1}, {1330, kLip, 0},   {1780, kDeck, 0},   {2230, kArch, 0}, {2680, kSmoke, 13},
      {3130, kGirder, 0}, {3580, kLip, 1},  {4030, kDeck, 0},  {4480, kSmoke, 7},  {4930, kArch, 0}, {5380, kGirder, 0},
      {5830, kLip, 0},    {6280, kDeck, 0}, {6730, kSmoke, 3}, {7180, kGirder, 0}, {8150, kDeck, 0},
  };
  for (const Overpass& o : kOverpasses) {
    const int low = lowestRowAt(o.progress);
    switch (o.piece) {
      case kGirder:
      case kDeck:
        for (int x = 0; x < w; ++x)
          if (UpperCell* cell = upperCell(x, low)) {
            cell->piece = o.piece;
            cell->part = static_cast<uint8_t>(x == 0 ? 1 : x == w - 1 ? 2 : 0);
          }
        break;
      case kArch:
        for (int line = 0; line < 3; ++line)
          for (int x = 0; x < w; ++x)
            if (UpperCell* cell = upperCell(x, low - 2 + line)) {
              cell->piece = kArch;
              cell->column = static_cast<uint8_t>(x);
              cell->line = static_cast<uint8_t>(line);
            }
        break;
      case kSmoke:
        for (int line = 0; line < 3; ++line)
          for (int k = 0; k < 6; ++k)
            if (UpperCell* cell = upperCell(o.where + k, low - 2 + line)) {
              cell->piece = kSmoke;
              cell->column = static_cast<uint8_t>(k);
              cell->line = static_cast<uint8_t>(line);
              cell->variant = static_cast<uint8_t>(o.progress % 7);
            }
        break;
      case kLip: {
        // The rock reaches three cells and a half in at its middle, a row thick: it
        // shows at every camera, over the screen's corner, and is nowhere as tall as a ship.
        const int edge = o.where == 0 ? 0 : w;
        const int inward = o.where == 0 ? 1 : -1;
        // A corner of the grid is the top left of the cell below right of it, and so on round.
        auto flag = [&](int x, int row) {
          if (UpperCell* cell = upperCell(x, row)) cell->crag[0] = 1;
          if (UpperCell* cell = upperCell(x - 1, row)) cell->crag[1] = 1;
          if (UpperCell* cell = upperCell(x, row - 1)) cell->crag[2] = 1;
          if (UpperCell* cell = upperCell(x - 1, row - 1)) cell->crag[3] = 1;
        };
        for (int row = low; row <= low + 1; ++row)
          for (int in = 0; in < 3; ++in) flag(edge + in * inward, row);
        flag(edge + 3 * inward, low);
        break;
      }
      default:
        break;
    }
  }
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < w; ++x) {
      UpperCell& cell = layout.upper[static_cast<size_t>(row * w + x)];
      if (cell.crag[0] || cell.crag[1] || cell.crag[2] || cell.crag[3])
        cell.variant = static_cast<uint8_t>(hashPoint(x, row, 2, 71) % 4);
    }
  for (int row : clearUpperRows)
    if (row >= 0 && row < height)
      for (int x = 0; x < w; ++x) layout.upper[static_cast<size_t>(row * w + x)] = UpperCell{};
  return layout;
}

int groundTopRow(int height, int progress) { return height - 1 - (progress - 8 + 15) / 16; }

int upperTopRow(int height, int progress) { return std::max(0, height - 1 - (2 * progress - 200 + 15) / 16); }

std::vector<int> upperRowsShownAt(int height, int progress) {
  std::vector<int> rows;
  // 200 lines from any line of the top row reach at most 13 rows further down.
  for (int row = upperTopRow(height, progress); row <= upperTopRow(height, progress) + 13 && row < height; ++row)
    rows.push_back(row);
  return rows;
}
