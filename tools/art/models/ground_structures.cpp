/*
 * Paints one 16 × 16 tile of a structure that may span several tiles. A Builder lays the
 * structure's whole footprint over even ground. Each painter then adds raised blocks, which lift a
 * per-pixel height map and shade their pixels, and flat marks, which only shade. After that,
 * finish darkens edges and casts shadows from the height map, and the requested slice is copied
 * into the tile. The whole structure is repainted for each slice, so neighbouring slices meet
 * without seams.
 */
#include "tools/art/models/ground_structures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/art/kit/noise.h"

namespace {

constexpr int kTile = 16;

// A structure's footprint: the plain ground, and over it the building with a height per pixel,
// from which its outline and shadow follow.
class Builder {
 public:
  Builder(const CellSpec& cell, const GroundRamps& ramps)
      : ramps_(ramps), size_(structureSize(cell.structure)), canvas_(size_.columns * kTile, size_.rows * kTile) {
    // All four corners take corner 0, so paintTile yields one even ground tile, which is repeated
    // across the canvas.
    CellSpec plain;
    for (int k = 0; k < 4; ++k) plain.corners[k] = cell.corners[0];
    const GroundCanvas ground = paintTile(plain, ramps);
    for (int y = 0; y < canvas_.height(); ++y)
      for (int x = 0; x < canvas_.width(); ++x) canvas_.at(x, y) = ground.at(x % kTile, y % kTile);
    // Height 0 is bare ground: it has no edge and can take shadow.
    heights_.assign(static_cast<size_t>(canvas_.width()) * static_cast<size_t>(canvas_.height()), 0);
  }

  int width() const { return canvas_.width(); }
  int height() const { return canvas_.height(); }
  int ramp(const char* name) const { return ramps_.id(name); }
  // The k-th entry of the "lamps" ramp, used for fixed lights.
  int lamp(int k) const { return ramps_.ramps[static_cast<size_t>(ramp("lamps"))][static_cast<size_t>(k)]; }

  // Paints the pixels where `inside` holds as part of the building, `height` pixels tall.
  void block(int height, const std::function<bool(int, int)>& inside, const std::function<void(int, int)>& paint) {
    for (int y = 0; y < canvas_.height(); ++y)
      for (int x = 0; x < canvas_.width(); ++x)
        if (inside(x, y)) {
          // Overlapping blocks keep the greater height, but the later block's paint wins whatever
          // its height, so lower parts are laid first, as paintTanks does with its pipes.
          heights_[index(x, y)] = std::max(heights_[index(x, y)], height);
          paint(x, y);
        }
  }
  // Paint on the ground, flat (markings).
  void mark(const std::function<bool(int, int)>& inside, const std::function<void(int, int)>& paint) {
    for (int y = 0; y < canvas_.height(); ++y)
      for (int x = 0; x < canvas_.width(); ++x)
        if (inside(x, y)) paint(x, y);
  }
  // Unlike block, these leave the height map alone.
  void shade(int x, int y, const char* rampName, double tone) { canvas_.shade(x, y, ramp(rampName), tone); }
  void fix(int x, int y, int entry) { canvas_.fix(x, y, entry); }

  // Dark edges round the building, and its shadow on the ground: down and to the right, as far
  // as it is tall.
  void finish() {
    const std::vector<int> before = heights_;
    // Heights outside the canvas count as ground, so a block at the border gets an edge there.
    auto heightAt = [&](int x, int y) { return canvas_.inside(x, y) ? before[index(x, y)] : 0; };
    for (int y = 0; y < canvas_.height(); ++y)
      for (int x = 0; x < canvas_.width(); ++x) {
        const int h = heightAt(x, y);
        if (h > 0) {
          const bool edge =
              heightAt(x + 1, y) < h || heightAt(x, y + 1) < h || heightAt(x - 1, y) < h || heightAt(x, y - 1) < h;
          // Pixels that drop away to the right or below face away from the light and darken by
          // 0.35, while those that drop only to the left or above face it and lighten by 0.15.
          // Raised pixels then skip the shadow test, so a building never shades its own top.
          if (edge && (heightAt(x + 1, y) < h || heightAt(x, y + 1) < h)) canvas_.adjust(x, y, -0.35);
          if (edge && heightAt(x + 1, y) >= h && heightAt(x, y + 1) >= h) canvas_.adjust(x, y, 0.15);
          continue;
        }
        // Shadows fall at half the height, so tall things stay inside their own footprint.
        for (int k = 1; k <= 5; ++k)
          if ((heightAt(x - k, y - k) + 1) / 2 >= k) {
            GroundPixel& p = canvas_.at(x, y);
            // A pixel without a ramp has no tone to lower, so it takes the first entry of the
            // "sea" ramp instead; the break stops at the first caster, so shadows never stack.
            if (p.ramp < 0)
              p.entry = ramps_.ramps[static_cast<size_t>(ramp("sea"))][0];
            else
              canvas_.adjust(x, y, -0.3);
            break;
          }
      }
  }

  const GroundCanvas& canvas() const { return canvas_; }

 private:
  size_t index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(canvas_.width()) + static_cast<size_t>(x);
  }
  const GroundRamps& ramps_;
  StructureSize size_;
  GroundCanvas canvas_;
  std::vector<int> heights_;
};

bool inRect(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

// A pitched roof over a rectangle, the ridge running left to right: the upper slope faces the
// light.
void pitchedRoof(Builder& b, int left, int top, int right, int bottom, int height, const char* material) {
  // The centre row. For rows 3 … 10, mid is 6.5, so rows 3 … 6 take the upper slope, rows 8 … 10
  // the lower slope, and row 7 alone the ridge's 0.82; for rows 3 … 11, mid is 7 and row 7 is
  // again the ridge.
  const double mid = (top + bottom - 1) / 2.0;
  b.block(
      height, [&](int x, int y) { return inRect(x, y, left, top, right, bottom); },
      [&](int x, int y) {
        double tone = y < mid ? 0.62 : y > mid + 0.5 ? 0.3 : 0.82;
        if ((x - left) % 3 == 2 && y != static_cast<int>(mid)) tone -= 0.08;  // tiles or sheets
        // The 0.06 × (hashUnit − 0.5) term jitters each pixel's tone about its band's value.
        b.shade(x, y, material, tone + 0.06 * (hashUnit(x, y, 0, 5u) - 0.5));
      });
}

void paintHouse(Builder& b) {
  pitchedRoof(b, 3, 3, 13, 11, 3, "roof");
  // The chimney overlaps the roof's corner and is one pixel taller, so it keeps its own edge and
  // shadow; its left column is the lit side.
  b.block(
      4, [](int x, int y) { return inRect(x, y, 10, 2, 12, 4); },
      [&](int x, int y) { b.shade(x, y, "rock", x == 10 ? 0.5 : 0.3); });  // chimney
}

void paintBarn(Builder& b) {
  pitchedRoof(b, 3, 3, 28, 12, 3, "roof");
  // A low block below the roof's lower eave at the roof's own height, so no edge is drawn between
  // them; its first row catches the light.
  b.block(
      3, [](int x, int y) { return inRect(x, y, 6, 12, 12, 14); },
      [&](int x, int y) { b.shade(x, y, "soil", y == 12 ? 0.5 : 0.35); });
}

void paintWarehouse(Builder& b) {
  b.block(
      4, [](int x, int y) { return inRect(x, y, 2, 2, 30, 13); },
      [&](int x, int y) {
        // Alternate columns of 0.55 and 0.45, darkening by 0.02 a row down the roof.
        const double tone = (x % 2 == 0 ? 0.55 : 0.45) - 0.02 * (y - 2);
        b.shade(x, y, "metal", tone);
      });
  // A lit strip along row 7 at the same height, so it shades the roof without adding an edge.
  b.block(
      4, [](int x, int y) { return inRect(x, y, 2, 7, 30, 8); }, [&](int x, int y) { b.shade(x, y, "metal", 0.75); });
}

void paintHangar(Builder& b) {
  // An arched roof, its curve across the building: lit high on the near slope, ribbed, with a
  // row of skylights along the crown.
  b.block(
      7, [](int x, int y) { return inRect(x, y, 3, 3, 59, 38); },
      [&](int x, int y) {
        // At row 3, a ≈ 0.014 and lit ≈ 0.72, giving a tone of about 0.59. Full light (lit = 1)
        // falls at a = 0.3, about row 13. At the near eave a ≈ 0.99, the cosine is negative and
        // the tone drops to 0.15.
        const double a = (y - 3 + 0.5) / 35.0;  // 0 at the far eave, 1 at the near
        const double lit = std::cos((a - 0.3) * 2.7);
        double tone = 0.15 + 0.62 * std::max(0.0, lit);
        if (x % 6 == 2) tone -= 0.1;  // ribs
        if (x % 6 == 3) tone += 0.05;
        b.shade(x, y, "metal", tone);
      });
  // The skylights stand one pixel above the roof, skip the rib columns and are brightest on their
  // middle row.
  b.block(
      8, [](int x, int y) { return inRect(x, y, 6, 11, 56, 14) && x % 6 != 2; },
      [&](int x, int y) { b.shade(x, y, "metal", y == 12 ? 0.95 : 0.7); });
  // The doors on the near side, half open on the dark inside, striped for the tugs.
  b.block(
      7, [](int x, int y) { return inRect(x, y, 6, 36, 56, 41); },
      [&](int x, int y) {
        // Columns 21 … 40 are the open doorway, near black; the closed leaves have a lit top row
        // and faint stripes on alternate columns.
        const bool open = x >= 21 && x < 41;
        double tone = open ? 0.02 : y == 36 ? 0.5 : 0.3 + 0.05 * (x % 2);
        b.shade(x, y, "metal", tone);
      });
  // Flat stripes in the two rows below the doors: (x + y) / 2 changes every two steps along a
  // diagonal, which gives diagonal bands two pixels wide.
  b.mark([](int x, int y) { return inRect(x, y, 6, 41, 56, 43) && ((x + y) / 2) % 2 == 0; },
         [&](int x, int y) { b.shade(x, y, "paint", 0.6); });
}

void paintPlant(Builder& b) {
  // A works building: a stepped roof with vents and a run of pipes.
  b.block(
      5, [](int x, int y) { return inRect(x, y, 2, 3, 27, 26); },
      [&](int x, int y) {
        // A checkerboard of 4 × 4 squares whose tones differ by 0.04.
        double tone = 0.42 + 0.04 * ((x / 4 + y / 4) % 2);
        b.shade(x, y, "concrete", tone);
      });
  // A raised section two pixels above the main roof, lit on its top two rows.
  b.block(
      7, [](int x, int y) { return inRect(x, y, 4, 5, 16, 15); },
      [&](int x, int y) { b.shade(x, y, "metal", 0.5 + 0.1 * (y < 7) - 0.05 * (x % 2)); });
  // Five 3 × 3 vents at height 8, each lit along its top row and left column and dark inside.
  for (const auto& corner : {std::pair{20, 7}, {24, 7}, {20, 12}, {24, 12}, {8, 20}}) {
    const int vx = corner.first, vy = corner.second;  // names a lambda can capture with every compiler
    b.block(
        8, [&](int x, int y) { return inRect(x, y, vx, vy, vx + 3, vy + 3); },
        [&](int x, int y) { b.shade(x, y, "metal", x == vx || y == vy ? 0.75 : 0.25); });
  }
  // A pipe run one pixel above the roof, lit on its top row.
  b.block(
      6, [](int x, int y) { return inRect(x, y, 13, 19, 26, 21); },
      [&](int x, int y) { b.shade(x, y, "rock", y == 19 ? 0.6 : 0.3); });
  // A round stack of radius 2.6 about the pixel centre (6.5, 22.5), with a near-black opening
  // inside radius 1.2. It is the tallest part and is painted last, so it covers the part of the
  // vent at (8, 20) that it overlaps.
  b.block(
      9, [](int x, int y) { return std::hypot(x + 0.5 - 6.5, y + 0.5 - 22.5) < 2.6; },
      [&](int x, int y) { b.shade(x, y, "rock", std::hypot(x + 0.5 - 6.5, y + 0.5 - 22.5) < 1.2 ? 0.02 : 0.5); });
}

void paintBarracks(Builder& b) {
  // A long hut in three sections.
  for (int k = 0; k < 3; ++k) {
    // Sections 14 wide start 15 apart, which leaves one column of ground between them, so each
    // section gets its own edges and shadow.
    const int left = 2 + k * 15;
    b.block(
        3, [&](int x, int y) { return inRect(x, y, left, 3, left + 14, 12); },
        [&](int x, int y) {
          // Rows 3 … 6 are the lit slope, rows 8 … 11 the dark one and row 7 the ridge; the middle
          // section uses the roof ramp and the others soil.
          const double tone = y < 7 ? 0.6 : y > 7 ? 0.32 : 0.8;
          b.shade(x, y, k == 1 ? "roof" : "soil", tone - 0.05 * (x % 2));
        });
  }
}

void paintContainers(Builder& b) {
  // Stacks of freight containers, each its own colour.
  const char* ramps[4] = {"roof", "metal", "crops", "roof"};
  for (int k = 0; k < 4; ++k) {
    // Stacks 6 wide start 7 apart with a one-column gap, and their heights alternate 3, 5, 3, 5;
    // raised pixels take no shadow, so a taller stack's shadow lands only on the gap and the
    // ground below.
    const int left = 2 + k * 7;
    const int height = 3 + (k % 2) * 2;
    b.block(
        height, [&](int x, int y) { return inRect(x, y, left, 2, left + 6, 14); },
        [&](int x, int y) {
          // The left column is lightened by 0.1 and the right darkened by 0.1; every third row is
          // darker by 0.08.
          double tone = 0.55 - 0.1 * (x - left == 5) + 0.1 * (x - left == 0);
          if (y % 3 == 0) tone -= 0.08;
          b.shade(x, y, ramps[k], tone);
        });
  }
}

void paintSilo(Builder& b) {
  b.block(
      8, [](int x, int y) { return std::hypot(x + 0.5 - 7.5, y + 0.5 - 7.5) < 5.6; },
      [&](int x, int y) {
        // (dx, dy, nz) is the unit normal of a dome of radius 5.6, weighed against a light toward
        // the upper left and above. The centre pixel gets 0.2 + 0.65 × 0.5 = 0.525 before the lamp
        // covers it.
        const double dx = (x + 0.5 - 7.5) / 5.6, dy = (y + 0.5 - 7.5) / 5.6;
        const double nz = std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy));
        b.shade(x, y, "concrete", 0.2 + 0.65 * std::max(0.0, -dx * 0.6 - dy * 0.55 + nz * 0.5));
      });
  b.fix(7, 7, b.lamp(0));
}

// A parked jet, nose down the apron: grey, with a dark canopy, low enough that its shadow is
// short.
void paintJet(Builder& b) {
  auto inside = [](int x, int y) {
    const double px = x + 0.5 - 15.5, py = y + 0.5;
    const bool fuselage = std::fabs(px) < 2.2 - (py > 26 ? (py - 26) * 0.4 : 0) && py > 3 && py < 30;
    // The wings lie between rows 10 and 19; their first row moves down 0.55 for each pixel out
    // from the centre, and their tips are trimmed by the 0.2 slope. The tail follows the same
    // pattern between rows 3 and 8.
    const bool wings = py > 10 && py < 19 && std::fabs(px) < 13.0 - (py - 10) * 0.2 && py > 10 + std::fabs(px) * 0.55;
    const bool tail = py > 3 && py < 8 && std::fabs(px) < 6.5 - (8 - py) * 0.6 && py > 3 + std::fabs(px) * 0.4;
    return fuselage || wings || tail;
  };
  // Height 2 keeps the shadow to one pixel; the tone falls slightly toward the right, and a spine
  // 0.15 brighter runs down the middle.
  b.block(2, inside, [&](int x, int y) {
    const double px = x + 0.5 - 15.5;
    double tone = 0.5 - 0.06 * px / 13.0;
    if (std::fabs(px) < 1.2) tone += 0.15;
    b.shade(x, y, "metal", tone);
  });
  // The canopy is one pixel higher, so it gets its own edge; it is lit on its first row and near
  // black below.
  b.block(
      3, [](int x, int y) { return std::fabs(x + 0.5 - 15.5) < 1.3 && y >= 21 && y < 25; },
      [&](int x, int y) { b.shade(x, y, "metal", y == 21 ? 0.6 : 0.05); });
}

void paintCrane(Builder& b) {
  // A dockside crane: its rails, its cab and the jib reaching over the water to the right.
  b.mark([](int x, int y) { return (x == 3 || x == 12) && y >= 1 && y < 31; },
         [&](int x, int y) { b.shade(x, y, "metal", 0.55); });
  // The cab body at height 6, lit on its top two rows; the block at height 9 is painted last and
  // stands over both lower blocks.
  b.block(
      6, [](int x, int y) { return inRect(x, y, 2, 11, 14, 21); },
      [&](int x, int y) { b.shade(x, y, "paint", y < 13 ? 0.75 : 0.5 - 0.1 * (x % 3 == 0)); });
  b.block(
      7, [](int x, int y) { return inRect(x, y, 5, 13, 11, 17); }, [&](int x, int y) { b.shade(x, y, "metal", 0.3); });
  b.block(
      9, [](int x, int y) { return inRect(x, y, 8, 15, 13, 17); },
      [&](int x, int y) { b.shade(x, y, "paint", (x % 2) ? 0.65 : 0.4); });
}

void paintHelipad(Builder& b) {
  const double cx = 16.0, cy = 16.0;
  // Marks only, so the pad casts no shadow: an asphalt disc of radius 13.5 with a painted ring
  // between radii 11 and 12.6.
  b.mark([&](int x, int y) { return std::hypot(x + 0.5 - cx, y + 0.5 - cy) < 13.5; },
         [&](int x, int y) {
           const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
           b.shade(x, y, "asphalt", 0.3 + 0.05 * hashUnit(x, y, 1, 9u));
           if (r > 11.0 && r < 12.6) b.shade(x, y, "paint", 0.75);
         });
  // The H.
  b.mark(
      [](int x, int y) {
        return (inRect(x, y, 10, 9, 13, 23) || inRect(x, y, 19, 9, 22, 23) || inRect(x, y, 13, 15, 19, 17));
      },
      [&](int x, int y) { b.fix(x, y, b.lamp(3)); });
  // Lights two pixels wide near the four corners.
  for (const auto& [x, y] : {std::pair{4, 4}, {27, 4}, {4, 27}, {27, 27}}) {
    b.fix(x, y, b.lamp(2));
    b.fix(x + 1, y, b.lamp(2));
  }
}

void paintTanks(Builder& b) {
  struct Tank {
    double x, y, r;
  };
  const Tank tanks[3] = {{10.5, 10.5, 7.0}, {23.5, 12.5, 5.5}, {13.5, 24.0, 5.0}};
  // Pipes first, so the tanks stand over them.
  b.block(
      1, [](int x, int y) { return inRect(x, y, 10, 10, 24, 12) || inRect(x, y, 12, 10, 14, 24); },
      [&](int x, int y) { b.shade(x, y, "metal", 0.35); });
  for (const Tank& t : tanks) {
    // The tanks stand at height 5 over the height-1 pipes, so the pipes show only outside the
    // tanks and cast a one-pixel shadow.
    b.block(
        5, [&](int x, int y) { return std::hypot(x + 0.5 - t.x, y + 0.5 - t.y) < t.r; },
        [&](int x, int y) {
          const double dx = (x + 0.5 - t.x) / t.r, dy = (y + 0.5 - t.y) / t.r;
          const double nz = std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy));
          // Lit as a dome, as the silo is, over a base of 0.25.
          double tone = 0.25 + 0.55 * std::max(0.0, -dx * 0.6 - dy * 0.55 + nz * 0.55);
          if (std::fabs(std::hypot(dx, dy) - 0.55) < 0.08) tone -= 0.1;  // the roof seam
          b.shade(x, y, "metal", tone);
        });
  }
}

void paintBunker(Builder& b) {
  // The 1.15 factor makes the mound shorter from top to bottom than it is across.
  b.block(
      3, [](int x, int y) { return std::hypot(x + 0.5 - 8.0, (y + 0.5 - 8.0) * 1.15) < 6.2; },
      [&](int x, int y) {
        const double dx = (x + 0.5 - 8.0) / 6.2, dy = (y + 0.5 - 8.0) / 6.2;
        b.shade(x, y, "concrete", 0.3 + 0.45 * std::max(0.0, 0.6 - dx * 0.6 - dy * 0.6));
      });
  // The slit shares the mound's height, so no edge is drawn round it.
  b.block(
      3, [](int x, int y) { return inRect(x, y, 5, 10, 11, 12); },
      [&](int x, int y) { b.shade(x, y, "metal", 0.02); });  // the gun slit
}

void paintTower(Builder& b) {
  b.block(
      6, [](int x, int y) { return std::hypot(x + 0.5 - 8.0, y + 0.5 - 8.0) < 5.5; },
      [&](int x, int y) {
        // Beyond radius 3.6 the ring takes the metal ramp; lit grows toward the upper left,
        // raising the tone there by 0.06 per unit.
        const double r = std::hypot(x + 0.5 - 8.0, y + 0.5 - 8.0);
        const double lit = -(x + 0.5 - 8.0) * 0.6 - (y + 0.5 - 8.0) * 0.55;
        if (r > 3.6)
          b.shade(x, y, "metal", 0.45 + 0.06 * lit);  // the glass of the cab
        else
          b.shade(x, y, "concrete", 0.5 + 0.05 * lit);
      });
  b.fix(8, 8, b.lamp(0));
}

void paintRadar(Builder& b) {
  b.block(
      2, [](int x, int y) { return inRect(x, y, 6, 9, 10, 14); },
      [&](int x, int y) { b.shade(x, y, "concrete", 0.4); });
  // An ellipse 5.75 wide and 4.6 tall (x scaled by 0.8 against 4.6), which is why dx is divided by
  // about that width.
  b.block(
      5, [](int x, int y) { return std::hypot((x + 0.5 - 8.0) * 0.8, y + 0.5 - 6.5) < 4.6; },
      [&](int x, int y) {
        const double dx = (x + 0.5 - 8.0) / 5.7, dy = (y + 0.5 - 6.5) / 4.6;
        // A dish is hollow: its far side catches the light.
        b.shade(x, y, "metal", 0.35 + 0.4 * std::max(0.0, dx * 0.5 + dy * 0.5 + 0.3));
      });
  b.fix(8, 6, b.lamp(0));
}

void paintRunway(Builder& b) {
  // Covers the whole canvas with marks, so the runway has no height, edges or shadow: jittered
  // asphalt with fixed entries for its lines and lights.
  b.mark([](int, int) { return true; },
         [&](int x, int y) {
           double tone = 0.28 + 0.06 * hashUnit(x, y, 2, 13u);
           b.shade(x, y, "asphalt", tone);
           if (x == 1 || x == 14) b.fix(x, y, b.lamp(3));                  // edge lines
           if (x >= 7 && x < 9 && y % 16 < 8) b.fix(x, y, b.lamp(3));      // centre dashes
           if ((x == 0 || x == 15) && y % 8 == 3) b.fix(x, y, b.lamp(2));  // edge lights
         });
}

}  // namespace

// A fresh Builder is made on every call, so the whole structure is repainted for each slice.
void paintStructureSlice(GroundCanvas& tile, const CellSpec& cell, const GroundRamps& ramps) {
  Builder b(cell, ramps);
  switch (cell.structure) {
    case Structure::house:
      paintHouse(b);
      break;
    case Structure::barn:
      paintBarn(b);
      break;
    case Structure::warehouse:
      paintWarehouse(b);
      break;
    case Structure::hangar:
      paintHangar(b);
      break;
    case Structure::helipad:
      paintHelipad(b);
      break;
    case Structure::tanks:
      paintTanks(b);
      break;
    case Structure::bunker:
      paintBunker(b);
      break;
    case Structure::tower:
      paintTower(b);
      break;
    case Structure::radar:
      paintRadar(b);
      break;
    case Structure::runway:
      paintRunway(b);
      break;
    case Structure::plant:
      paintPlant(b);
      break;
    case Structure::barracks:
      paintBarracks(b);
      break;
    case Structure::containers:
      paintContainers(b);
      break;
    case Structure::silo:
      paintSilo(b);
      break;
    case Structure::crane:
      paintCrane(b);
      break;
    case Structure::jet:
      paintJet(b);
      break;
    // Returns before finish and the copy, leaving the tile untouched.
    case Structure::none:
      return;
  }
  b.finish();
  // Copies the slice at (sliceX, sliceY), counted in tiles, out of the finished canvas.
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) tile.at(x, y) = b.canvas().at(cell.sliceX * kTile + x, cell.sliceY * kTile + y);
}
