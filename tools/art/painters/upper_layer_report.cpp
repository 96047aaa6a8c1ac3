// upper_layer_report: what a two-layer stage's upper layer hides, from its maps alone. The upper
// layer is drawn over everything, the HUD and the ships included, so every frame of the stage is
// checked at cameraX 0, 32 and 63 (the HUD stays put on the screen, the upper layer moves with
// the camera): which HUD elements (each player's score digits, life icons and bomb icons, each
// side's marquee) and how much of the ships' usual area (the lower third of the screen) have a
// non-zero upper pixel over them. For each: the share of frames it is hidden and its longest
// hidden run, and the mean share of it covered. Anything that crosses the screen at two lines a
// frame stays over some of the ships' lower third for half a second and more, so the report also
// counts the frames where a whole ship there could be hidden: a window of the narrowest ship
// frame (27 × 32) with every pixel under the upper layer.
//
// The frames are the stage's: the main loop from its first progress to the first hold, the
// first hold's still frames, the scroll to the second hold and its still frames (a still frame
// shows the same screen again, so whatever hides the HUD there stays for the whole fight), then
// the clear's run-on, tally and fly-out, which scroll on; past the upper map's row 0 that row
// repeats. The holds and the tally last as long as the fight and the count do: their lengths are
// given.
//
//   upper_layer_report <upper map> <tiles> <loop start> <first hold> <its frames> <second hold>
//                      <its frames> <frames after> [<seconds a frame>]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/tile_map_check.h"
#include "tools/art/kit/two_layers.h"
#include "tools/files/output_file.h"

namespace {

constexpr int kScreenW = 256, kScreenH = 200;
constexpr int kCameras[] = {0, 32, 63};

// A screen rectangle, both ends included.
struct Area {
  const char* name;
  int left, top, right, bottom;
};

// Where the HUD draws, from the screen's left edge: the score's nine places of 7 pixels from 28
// (188 for player 2) on rows 2-7, three life icons 15 × 14 centred 16 apart from (16, 16)
// rightwards (player 2 from 240 leftwards), three bomb icons 11 × 16 from (10, 192) (246
// leftwards), and the marquee's twelve characters from 4 (164) where a player is absent.
constexpr Area kHud[] = {
    {"1P score", 28, 2, 28 + 8 * 7 + 5, 7},
    {"2P score", 188, 2, 188 + 8 * 7 + 5, 7},
    {"1P lives", 9, 9, 48 + 7, 22},
    {"2P lives", 208 - 7, 9, 247, 22},
    {"1P bombs", 5, 184, 42 + 5, 199},
    {"2P bombs", 214 - 5, 184, 251, 199},
    {"1P marquee", 4, 2, 4 + 11 * 7 + 5, 7},
    {"2P marquee", 164, 2, 164 + 11 * 7 + 5, 7},
    {"ships' area", 0, kScreenH - kScreenH / 3, kScreenW - 1, kScreenH - 1},
};
constexpr int kAreas = sizeof kHud / sizeof kHud[0];
constexpr int kShipW = 27, kShipH = 32;

struct Tally {
  long hidden = 0;  // frames with an upper pixel over the area
  long run = 0, longest = 0;
  double covered = 0;  // the sum over frames of the area's share under the upper layer
};

int failed(const std::string& why) {
  std::fprintf(stderr, "upper_layer_report: %s\n", why.c_str());
  return 1;
}

int number(const char* text, int lowest, const char* what, bool& ok) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < lowest || value > 1000000) {
    std::fprintf(stderr, "upper_layer_report: %s is a whole number from %d, not '%s'\n", what, lowest, text);
    ok = false;
  }
  return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 9 && argc != 10) {
    std::fprintf(stderr,
                 "usage: upper_layer_report <upper map> <tiles> <loop start> <first hold> <its frames> "
                 "<second hold> <its frames> <frames after> [<seconds a frame>]\n");
    return 2;
  }
  std::vector<uint8_t> upperBytes, tiles;
  std::string why;
  if (!readWholeFile(argv[1], upperBytes, why) || !readWholeFile(argv[2], tiles, why)) return failed(why);
  const std::string fault = checkTileMap(argv[1], upperBytes.data(), upperBytes.size(), argv[2], tiles.size());
  if (!fault.empty()) return failed(fault);
  bool ok = true;
  const int start = number(argv[3], 200, "the loop's first progress", ok);
  const int firstHold = number(argv[4], start, "the first hold's progress", ok);
  const int firstHoldFrames = number(argv[5], 0, "the first hold's frames", ok);
  const int secondHold = number(argv[6], firstHold, "the second hold's progress", ok);
  const int secondHoldFrames = number(argv[7], 0, "the second hold's frames", ok);
  const int after = number(argv[8], 0, "the frames after the second hold", ok);
  const double secondsAFrame = argc == 10 ? std::atof(argv[9]) : 15 * 2125 / 1193182.0;
  if (!ok) return 2;
  const TileLayer upper = readTileLayer(upperBytes);

  // Every frame's upper lines scrolled in: the loop's progress p shows 2p − 200 of them.
  std::vector<int> frames;
  for (int p = start; p < firstHold; ++p) frames.push_back(2 * p - 200);
  frames.insert(frames.end(), static_cast<size_t>(firstHoldFrames), 2 * firstHold - 200);
  for (int p = firstHold; p < secondHold; ++p) frames.push_back(2 * p - 200);
  frames.insert(frames.end(), static_cast<size_t>(secondHoldFrames), 2 * secondHold - 200);
  for (int n = 1; n <= after; ++n) frames.push_back(2 * secondHold - 200 + 2 * n);
  const int rowZeroAt = upper.height * 16 - 16;  // upper lines in when row 0 reaches the screen's top

  Tally tally[3][kAreas + 1];
  const Area& ships = kHud[kAreas - 1];
  const int shipsW = ships.right - ships.left + 1, shipsH = ships.bottom - ships.top + 1;
  std::vector<int> sums(static_cast<size_t>((shipsW + 1) * (shipsH + 1)));
  long atRowZero = 0;
  for (const int lines : frames) {
    atRowZero += lines >= rowZeroAt;
    for (int c = 0; c < 3; ++c)
      for (int a = 0; a < kAreas; ++a) {
        const Area& area = kHud[a];
        long under = 0;
        for (int y = area.top; y <= area.bottom; ++y) {
          const int line = upperLineAfter(upper, lines, y);
          for (int x = area.left; x <= area.right; ++x) under += upper.pixel(tiles, line, kCameras[c] + x) != 0;
        }
        Tally& t = tally[c][a];
        const long pixels = long{area.right - area.left + 1} * (area.bottom - area.top + 1);
        t.covered += static_cast<double>(under) / static_cast<double>(pixels);
        if (under > 0) {
          ++t.hidden;
          t.longest = std::max(t.longest, ++t.run);
        } else {
          t.run = 0;
        }
      }
    // Covered pixels summed over every rectangle from the area's top left, then each ship window.
    for (int c = 0; c < 3; ++c) {
      for (int y = 0; y < shipsH; ++y) {
        const int line = upperLineAfter(upper, lines, ships.top + y);
        for (int x = 0; x < shipsW; ++x)
          sums[static_cast<size_t>((y + 1) * (shipsW + 1) + x + 1)] =
              (upper.pixel(tiles, line, kCameras[c] + ships.left + x) != 0) +
              sums[static_cast<size_t>(y * (shipsW + 1) + x + 1)] +
              sums[static_cast<size_t>((y + 1) * (shipsW + 1) + x)] - sums[static_cast<size_t>(y * (shipsW + 1) + x)];
      }
      auto at = [&](int x, int y) { return sums[static_cast<size_t>(y * (shipsW + 1) + x)]; };
      bool whole = false;
      for (int y = 0; y + kShipH <= shipsH && !whole; ++y)
        for (int x = 0; x + kShipW <= shipsW && !whole; ++x)
          whole = at(x + kShipW, y + kShipH) - at(x, y + kShipH) - at(x + kShipW, y) + at(x, y) == kShipW * kShipH;
      Tally& t = tally[c][kAreas];
      if (whole) {
        ++t.hidden;
        t.longest = std::max(t.longest, ++t.run);
      } else {
        t.run = 0;
      }
    }
  }

  const auto total = static_cast<double>(frames.size());
  std::printf(
      "%s: %zu frames (%.1f s): progress %d-%d, %d still at %d, %d-%d, %d still at %d, %d after; "
      "%ld with the upper map's row 0 repeating\n",
      argv[1], frames.size(), total * secondsAFrame, start, firstHold, firstHoldFrames, firstHold, firstHold,
      secondHold, secondHoldFrames, secondHold, after, atRowZero);
  std::printf("%-12s %-26s %-26s %-26s %s\n", "", "cameraX 0", "cameraX 32", "cameraX 63", "worst");
  std::printf("%-12s %-26s %-26s %-26s\n", "", "frames, longest, covered", "frames, longest, covered",
              "frames, longest, covered");
  for (int a = 0; a <= kAreas; ++a) {
    std::printf("%-12s", a < kAreas ? kHud[a].name : "a whole ship");
    double worstShare = 0, worstRun = 0;
    for (int c = 0; c < 3; ++c) {
      const Tally& t = tally[c][a];
      const double share = 100.0 * static_cast<double>(t.hidden) / total;
      char cell[64];
      if (a < kAreas)
        std::snprintf(cell, sizeof cell, "%5.1f%% %6.2f s %5.1f%%", share,
                      static_cast<double>(t.longest) * secondsAFrame, 100.0 * t.covered / total);
      else
        std::snprintf(cell, sizeof cell, "%5.1f%% %6.2f s", share, static_cast<double>(t.longest) * secondsAFrame);
      std::printf(" %-26s", cell);
      worstShare = std::max(worstShare, share);
      worstRun = std::max(worstRun, static_cast<double>(t.longest) * secondsAFrame);
    }
    std::printf(" %5.1f%% %6.2f s\n", worstShare, worstRun);
  }
  return 0;
}
