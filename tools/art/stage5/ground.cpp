#include "tools/art/stage5/ground.h"

#include <algorithm>
#include <cmath>

#include "tools/art/kit/noise.h"

namespace {

enum Ramp { kSnowRamp, kSlateRamp, kLichenRamp, kPineRamp, kGlacierRamp, kApronRamp, kPaintRamp, kBeaconRamp };

constexpr int kTile = kGroundTilePixels;
constexpr double kPi = 3.14159265358979323846;

// 1 in the middle of a tile, 0 on its edges: details that may differ between equal cells.
double window(double i, double j) { return std::sin(kPi * (i + 0.5) / kTile) * std::sin(kPi * (j + 0.5) / kTile); }

double blend(const double v[4], double i, double j) {
  return bilinear(v[0], v[1], v[2], v[3], (i + 0.5) / kTile, (j + 0.5) / kTile);
}

double heightAt(const double corners[4], int variant, double i, double j) {
  return blend(corners, i, j) + 0.8 * tileNoise(i, j, 4, 11) +
         0.7 * window(i, j) * tileNoise(i, j, 4, 300u + static_cast<uint32_t>(variant));
}

// Lit from the upper left: positive where the surface rises toward the lower right.
double lightAt(const double corners[4], int variant, double i, double j) {
  return heightAt(corners, variant, i + 1, j + 1) - heightAt(corners, variant, i - 1, j - 1);
}

bool pavedAt(const Cell5& cell, int i, int j) {
  return cell.corners[(j < kTile / 2 ? 0 : 2) + (i < kTile / 2 ? 0 : 1)].apron;
}

// The ground is calm at the pixel's scale: its light and grain move the tone only a little, so
// the sprites and their shadows (the ground two entries darker) stand out on it.
void paintTerrain(GroundCanvas& c, const Cell5& cell) {
  double levels[4], pines[4];
  for (int k = 0; k < 4; ++k) {
    levels[k] = cell.corners[k].level;
    pines[k] = cell.corners[k].pines ? 1.0 : 0.0;
  }
  for (int j = 0; j < kTile; ++j)
    for (int i = 0; i < kTile; ++i) {
      const double e = heightAt(levels, cell.variant, i, j);
      const double light = std::clamp(lightAt(levels, cell.variant, i, j), -1.0, 1.0);
      const double grain = tileNoise(i * 3.0, j * 3.0, 4, 31);
      if (e < 0.75) {
        c.shade(i, j, kSlateRamp, 0.48 + light * 0.8 + grain * 0.16);
      } else if (e < 1.55) {
        // Lichen on the moor, slate showing through where the ground rises.
        if (tileNoise(i * 1.0, j * 1.0, 4, 37) > 0.22)
          c.shade(i, j, kSlateRamp, 0.55 + light * 0.7 + grain * 0.14);
        else
          c.shade(i, j, kLichenRamp, 0.52 + light * 0.6 + grain * 0.18);
      } else if (e < 2.5) {
        // Drifted snow: blue in the hollows, bright on the rises.
        c.shade(i, j, kSnowRamp, 0.6 + (e - 1.55) * 0.2 + light * 0.7 + grain * 0.08);
      } else {
        // Glacier ice, smooth and glassy, lit by the lie of the land. Half the cells (by their
        // variant) hold a thin crevasse that stays inside the cell, so the ice meets itself at
        // every tile's edge and no grid of repeated cracks shows.
        const bool cracked = cell.variant % 2 == 1 && window(i, j) > 0.35;
        const double ridge = std::fabs(tileNoise(i, j, 2, 400u + cell.variant));
        if (cracked && ridge < 0.02)
          c.shade(i, j, kGlacierRamp, 0.12);
        else if (cracked && ridge < 0.045)
          c.shade(i, j, kGlacierRamp, 0.42 + light * 0.3);
        else
          c.shade(i, j, kGlacierRamp, 0.62 + light * 0.35 + grain * 0.05);
      }
    }
  // Pines: round crowns lit on the upper left, each whole inside its tile so that no crown is
  // cut at a tile's edge, each throwing its shade on the ground to its lower right. Where the
  // stand thins out, fewer of the five places hold a tree.
  static constexpr double kCrowns[5][2] = {{4.0, 4.0}, {11.5, 3.5}, {7.5, 8.0}, {4.0, 12.0}, {12.0, 11.5}};
  for (int k = 0; k < 5; ++k) {
    const double jx = static_cast<double>(hashPoint(k, cell.variant, 1, 81) % 3) - 1.0;
    const double jy = static_cast<double>(hashPoint(k, cell.variant, 2, 83) % 3) - 1.0;
    const double cx = std::clamp(kCrowns[k][0] + jx, 3.5, 12.0), cy = std::clamp(kCrowns[k][1] + jy, 3.5, 12.0);
    if (blend(pines, cx, cy) + 0.5 * tileNoise(cx, cy, 2, 61) < 0.55) continue;
    const double radius = 2.6 + 0.5 * static_cast<double>(hashPoint(k, cell.variant, 3, 87) % 2);
    for (int j = 0; j < kTile; ++j)
      for (int i = 0; i < kTile; ++i) {
        const double di = i - cx, dj = j - cy;
        const double r = std::hypot(di, dj);
        if (r < radius) {
          c.shade(i, j, kPineRamp, 0.6 - (di + dj) * 0.07 + tileNoise(i * 3.0, j * 3.0, 4, 89) * 0.1);
        } else if (std::hypot(di - 1.5, dj - 1.5) < radius && c.at(i, j).ramp != kPineRamp) {
          c.adjust(i, j, -0.3);
        }
      }
  }
}

void paintApron(GroundCanvas& c, const Cell5& cell) {
  for (int j = 0; j < kTile; ++j)
    for (int i = 0; i < kTile; ++i) {
      if (!pavedAt(cell, i, j)) {
        // The slab's edge throws a little shade on the snow at its lower right.
        if ((i > 0 && pavedAt(cell, i - 1, j)) || (j > 0 && pavedAt(cell, i, j - 1))) c.adjust(i, j, -0.25);
        continue;
      }
      const double grain = tileNoise(i * 3.0, j * 3.0, 4, 91);
      double tone = 0.55 + grain * 0.14 + (cell.variant == 2 ? -0.05 : 0.0);
      // Slab joints every eight pixels; frost in the joints' corners.
      if (i % 8 == 0 || j % 8 == 0) tone = 0.3;
      if ((i % 8 == 1 && j % 8 == 1) && cell.variant == 1) tone = 0.85;
      const bool openLeft = i > 0 && !pavedAt(cell, i - 1, j), openTop = j > 0 && !pavedAt(cell, i, j - 1);
      const bool openRight = i < kTile - 1 && !pavedAt(cell, i + 1, j);
      const bool openBottom = j < kTile - 1 && !pavedAt(cell, i, j + 1);
      if (openLeft || openTop) tone = 0.85;
      if (openRight || openBottom) tone = 0.15;
      c.shade(i, j, kApronRamp, tone);
    }
  switch (cell.marking) {
    case 1:  // a dashed stripe down the middle
      for (int j = 0; j < kTile; ++j)
        for (int i = 7; i <= 8; ++i)
          if (j % 8 < 5) c.shade(i, j, kPaintRamp, i == 7 ? 0.85 : 0.5);
      break;
    case 2:  // a beacon set in the slab
      for (int j = 5; j <= 10; ++j)
        for (int i = 5; i <= 10; ++i) {
          const double r = std::hypot(i - 7.5, j - 7.5);
          if (r < 1.6)
            c.shade(i, j, kBeaconRamp, 1.0 - r * 0.2);
          else if (r < 2.6)
            c.shade(i, j, kBeaconRamp, 0.3);
          else if (r < 3.2)
            c.shade(i, j, kApronRamp, 0.1);
        }
      break;
    default:
      break;
  }
}

// The landing field, planned in pixels: x across the map (the view's middle at 160), v up from
// the runway's foot (row kFieldFirstRow + 4 of the map). The runway runs up the middle between
// two taxiways; hangars stand on the aprons outside them. At the still stage (v 272-480) the
// middle of the view is the runway's centre and aiming points, all concrete and paint, where the
// boss's craters lie.
namespace field {

constexpr double kFoot = -64, kHead = (kFieldEndRow - kFieldFirstRow) * 16.0 - 64;  // the paved area
constexpr double kRunwayLeft = 104, kRunwayRight = 216, kRunwayEnd = 1152;
constexpr double kTaxiways[2][2] = {{64, 96}, {224, 256}};
constexpr double kLinks[2] = {232, 888};  // where a link crosses from each taxiway to the runway
constexpr double kHangarRows[3] = {120, 360, 760};
constexpr double kHangarLength = 80, kHangarWidth = 48;
constexpr double kHangarLefts[2] = {8, 264};

bool within(double x, double a, double b) { return x >= a && x < b; }

// A painted marking on the runway or the taxiways.
bool marking(double x, double v) {
  const bool onRunway = within(x, kRunwayLeft, kRunwayRight) && within(v, 0, kRunwayEnd);
  if (onRunway) {
    if (within(x, kRunwayLeft + 2, kRunwayLeft + 4) || within(x, kRunwayRight - 4, kRunwayRight - 2)) return true;
    if (within(x, 158, 162) && within(v, 100, kRunwayEnd - 100) && std::fmod(v, 40.0) < 24) return true;
    for (double end : {20.0, kRunwayEnd - 70}) {
      if (within(v, end, end + 50) && within(x, 112, 208) && !within(x, 150, 170) && std::fmod(x - 112, 10.0) < 6)
        return true;  // the threshold's bars
    }
    for (double at : {150.0, kRunwayEnd - 190}) {
      if (within(v, at, at + 40) && (within(x, 124, 132) || within(x, 188, 196))) return true;  // touchdown zone
    }
    for (double at : {290.0, kRunwayEnd - 350}) {
      if (within(v, at, at + 60) && (within(x, 128, 140) || within(x, 180, 192))) return true;  // aiming points
    }
    return false;
  }
  for (const auto& t : kTaxiways) {
    const double middle = (t[0] + t[1]) / 2;
    if (within(x, middle - 1, middle + 1) && within(v, kFoot + 24, kHead - 24)) return true;
  }
  for (double link : kLinks) {
    if (within(v, link + 15, link + 17) &&
        (within(x, kTaxiways[0][0] + 16, kRunwayLeft) || within(x, kRunwayRight, kTaxiways[1][1] - 16)))
      return true;
  }
  return false;
}

// The hangar at (x, v), if any: its left edge and foot.
bool hangarAt(double x, double v, double& left, double& foot) {
  for (double l : kHangarLefts)
    for (double f : kHangarRows)
      if (within(x, l, l + kHangarWidth) && within(v, f, f + kHangarLength)) {
        left = l, foot = f;
        return true;
      }
  return false;
}

// How much darker the ground lies in a shade thrown to the lower right (lower v, higher x).
double shadeAt(double x, double v) {
  double l, f;
  if (hangarAt(x - 5, v + 5, l, f) && !hangarAt(x, v, l, f)) return 0.3;
  if (within(x - 3, kRunwayLeft, kRunwayRight) &&
      (within(v + 3, -40, -28) || within(v + 3, kRunwayEnd + 28, kRunwayEnd + 40)) && !within(v, -40, -28) &&
      !within(v, kRunwayEnd + 28, kRunwayEnd + 40))
    return 0.3;  // under a blast fence
  return 0;
}

}  // namespace field

void paintField(GroundCanvas& c, const Cell5& cell) {
  using namespace field;
  for (int j = 0; j < kTile; ++j)
    for (int i = 0; i < kTile; ++i) {
      const double x = cell.fieldX * kTile + i + 0.5;
      const double v = cell.fieldY * kTile + (kTile - 1 - j) + 0.5 + kFoot;
      // The snow worn back from the field's ends in a ragged edge.
      const double in = std::min(v - kFoot, kHead - v);
      if (in < 40 && tileNoise(i * 1.0, j * 1.0, 4, 97 + cell.fieldX) * 0.5 + 0.5 > in / 40.0) continue;
      const double grain = tileNoise(i * 3.0, j * 3.0, 4, 91);
      double left, foot;
      if (hangarAt(x, v, left, foot)) {
        // A barrel roof lit from the left, its ribs across it, an ink line round it, a red lamp
        // on the corner by the taxiway.
        const double across = (x - left) / kHangarWidth;
        double tone = 0.82 - 0.55 * across + grain * 0.04;
        if (std::fmod(v - foot, 8.0) < 1) tone -= 0.12;
        if (x - left < 1 || left + kHangarWidth - x < 1 || v - foot < 1 || foot + kHangarLength - v < 1) tone = 0.08;
        const bool lampSide = left < 160 ? left + kHangarWidth - x < 4 : x - left < 4;
        if (lampSide && foot + kHangarLength - v < 4 && foot + kHangarLength - v >= 1) {
          c.shade(i, j, kBeaconRamp, 0.95);
          continue;
        }
        c.shade(i, j, kSlateRamp, tone);
        continue;
      }
      if (within(x, kRunwayLeft, kRunwayRight) &&
          (within(v, -40, -28) || within(v, kRunwayEnd + 28, kRunwayEnd + 40))) {
        // A blast fence: slanted louvres of steel, bright on their upper faces.
        c.shade(i, j, kSlateRamp, std::fmod(x + v, 6.0) < 3 ? 0.8 : 0.32);
        continue;
      }
      // The concrete: the runway darker and smoother, slabs jointed, tyre marks where wheels
      // touch down; the taxiways and aprons paler.
      const bool runway = within(x, kRunwayLeft, kRunwayRight) && within(v, 0, kRunwayEnd);
      bool taxiway = false;
      for (const auto& t : kTaxiways) taxiway = taxiway || within(x, t[0], t[1]);
      for (double link : kLinks)
        taxiway = taxiway || (within(v, link, link + 32) && within(x, kTaxiways[0][0], kTaxiways[1][1]));
      double tone = runway ? 0.46 : taxiway ? 0.52 : 0.6;
      tone += grain * 0.05;
      if (runway) {
        if (std::fmod(v, 28.0) < 1) tone -= 0.07;
        const bool touchdown = within(v, 100, 380) || within(v, kRunwayEnd - 380, kRunwayEnd - 100);
        if (touchdown && (std::fabs(x - 142) < 9 || std::fabs(x - 178) < 9) &&
            tileNoise(i * 0.5, j * 3.0, 4, 93) > 0.25)
          tone -= 0.14;
        // The edge lights, in pairs down both sides.
      } else {
        if (std::fmod(x, 32.0) < 1 || std::fmod(v + 64, 32.0) < 1) tone -= 0.08;
        for (const auto& t : kTaxiways)
          if (std::fabs(x - t[0]) < 0.6 || std::fabs(x - t[1]) < 0.6) tone -= 0.1;
      }
      tone -= shadeAt(x, v);
      const bool light =
          (within(x, kRunwayLeft - 4, kRunwayLeft - 1) || within(x, kRunwayRight + 1, kRunwayRight + 4)) &&
          within(v, 0, kRunwayEnd) && std::fmod(v, 64.0) < 3;
      if (light) {
        c.shade(i, j, kPaintRamp, 1.0);
      } else if (marking(x, v)) {
        c.shade(i, j, kPaintRamp, runway ? 0.92 : 0.62);
      } else {
        c.shade(i, j, kApronRamp, tone);
      }
    }
}

// The course of the valley the pines keep to, in corner columns, at `up` rows from the bottom.
double valleyCentre(double up) { return 10.0 + 5.0 * std::sin(up / 29.0) + 1.5 * std::sin(up / 8.3 + 0.7); }

// Corner rows counted from the bottom edge: what the stage shows there.
Corner5 cornerAt(int x, double up, int w) {
  Corner5 c;
  const double n = fractalNoise(x * 0.29, up * 0.19, 3, 5);
  const double m = fractalNoise(x * 0.5, up * 0.4, 2, 8);
  const double edge = std::min(x, w - x);
  if (up < 140) {
    // The moor: slate and lichen with snow in the drifts.
    c.level = n < 0.28 ? kSlate : n < 0.45 ? kLichen : kSnow;
    c.pines = std::fabs(x - valleyCentre(up)) < 2.4 + 1.5 * m;
  } else if (up < 270) {
    // The glacier between slate walls; its snowy banks.
    // Each wall juts and falls back on its own, along the valley.
    const double jut = fractalNoise(up * 0.11, x < w / 2 ? 1.0 : 7.0, 3, 21);
    const double wall = 2.0 + 1.5 * std::sin((up - 140) / 130.0 * kPi) + 5.0 * (jut - 0.5);
    c.level = edge < wall ? kSlate : edge < wall + 1.6 ? kSnow : kGlacier;
    if (c.level == kGlacier && m > 0.72) c.level = kSnow;  // snow bridges over the ice
  } else if (up < 390) {
    // The pine valley and the open snow above it.
    c.level = n < 0.25 ? kSlate : n < 0.4 ? kLichen : kSnow;
    c.pines = std::fabs(x - valleyCentre(up)) > 3.5 + 2.0 * m && m > 0.35;
  } else {
    // The outpost: aprons spreading over the snow, then the landing field, wide and flat.
    c.level = n < 0.2 ? kLichen : kSnow;
    const bool field = up >= kFieldFirstRow && up <= kFieldEndRow;  // painted from the field's plan
    const bool pads = up < kFieldFirstRow - 1 && fractalNoise(x * 0.25, up * 0.13, 2, 13) > 0.55;
    const bool road = up < kFieldFirstRow - 1 && x >= 9 && x <= 11;
    c.apron = !field && (pads || road);
    c.pines = !c.apron && !field && up > kFieldEndRow + 2 && m > 0.6;
  }
  return c;
}

}  // namespace

std::string Cell5::key() const {
  std::string k;
  for (const Corner5& c : corners) k += std::to_string(c.level) + (c.pines ? "p" : "n") + (c.apron ? "a" : "o");
  return k + "v" + std::to_string(variant) + "m" + std::to_string(marking) + "f" + std::to_string(fieldX) + "," +
         std::to_string(fieldY);
}

const std::vector<std::string>& stage5RampNames() {
  static const std::vector<std::string> names = {"snow",    "slate", "lichen", "pine",
                                                 "glacier", "apron", "paint5", "beacon"};
  return names;
}

GroundCanvas paintStage5Cell(const Cell5& cell) {
  GroundCanvas c(kTile, kTile);
  paintTerrain(c, cell);
  paintApron(c, cell);
  if (cell.fieldY >= 0) paintField(c, cell);
  return c;
}

Stage5Layout layoutStage5(int height) {
  Stage5Layout layout;
  layout.height = height;
  const int w = layout.width;
  std::vector<Corner5> corners(static_cast<size_t>((w + 1) * (height + 1)));
  auto corner = [&](int x, int row) -> Corner5& { return corners[static_cast<size_t>(row * (w + 1) + x)]; };
  for (int row = 0; row <= height; ++row)
    for (int x = 0; x <= w; ++x) corner(x, row) = cornerAt(x, height - row, w);
  // The scroller follows row 1 with row height − 1: row 1's top edge takes the map's bottom
  // edge, so the loop shows no seam.
  for (int x = 0; x <= w; ++x) corner(x, 1) = corner(x, height);

  layout.cells.resize(static_cast<size_t>(w * height));
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < w; ++x) {
      Cell5& cell = layout.cells[static_cast<size_t>(row * w + x)];
      cell.corners[0] = corner(x, row);
      cell.corners[1] = corner(x + 1, row);
      cell.corners[2] = corner(x, row + 1);
      cell.corners[3] = corner(x + 1, row + 1);
      cell.variant = static_cast<uint8_t>(hashPoint(x, row, 0, 71) % 4);
      const int up = height - 1 - row;
      if (up >= kFieldFirstRow && up < kFieldEndRow) {
        cell.fieldX = static_cast<int16_t>(x);
        cell.fieldY = static_cast<int16_t>(up - kFieldFirstRow);
        continue;
      }
      const bool paved =
          cell.corners[0].apron && cell.corners[1].apron && cell.corners[2].apron && cell.corners[3].apron;
      if (!paved) continue;
      if (x == 10) {
        cell.marking = 1;  // the road's centre line
      } else if (hashPoint(x, row, 1, 73) % 23 == 0) {
        cell.marking = 2;
      }
    }
  return layout;
}
