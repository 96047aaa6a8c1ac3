// Stage 2's warp measured from outside: sortie2 headless over a map whose ground is a ruler, so
// every picture says how far the map has scrolled and which colours the screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/stage_script.h"
#include "formats/archive_format.h"
#include "pc/vga.h"
#include "tests/programs/png_read.h"
#include "tests/programs/stage_folder.h"

namespace fs = std::filesystem;

namespace {

// The ruler map. Playfield columns 32-287 are on screen (cameraX 32): screen x = column − 32.
// Tile column 2 (screen x 0-15) tells the tile line, columns 3-5 (x 16-63) the map row counted
// from the bottom, in 4-pixel-wide bits: bright for 1, dark for 0. Column 15 (x 208-223) is a
// strip of all 256 colours, line t holding colours 16t to 16t + 15. The rest is dark: the ship
// flies over column 7 (x 64-111 is its band), and the stars show over the rest.
constexpr int32_t kRows = 1000;
constexpr int kDarkTile = 0, kNibbleTiles = 1, kLineTile = 17, kStripTile = 18, kTiles = 19;
constexpr int kStripX = 208;
constexpr int kBandLeft = 64, kBandRight = 112;

struct Colours {
  uint8_t dark, bright;
};

std::vector<uint8_t> rulerTiles(Colours c) {
  std::vector<uint8_t> tiles(kTiles * 256, c.dark);
  for (int line = 0; line < 16; ++line)
    for (int x = 0; x < 16; ++x) {
      for (int v = 0; v < 16; ++v)
        tiles[(kNibbleTiles + v) * 256 + line * 16 + x] = (v >> (x / 4) & 1) ? c.bright : c.dark;
      tiles[kLineTile * 256 + line * 16 + x] = (line >> (x / 4) & 1) ? c.bright : c.dark;
      tiles[kStripTile * 256 + line * 16 + x] = static_cast<uint8_t>(line * 16 + x);
    }
  return tiles;
}

std::vector<uint8_t> rulerMap() {
  std::vector<int32_t> cells(20 * kRows, kDarkTile);
  for (int32_t r = 0; r < kRows; ++r) {
    const int32_t fromBottom = kRows - 1 - r;
    int32_t* row = &cells[static_cast<size_t>(r * 20)];
    row[2] = kLineTile;
    for (int n = 0; n < 3; ++n) row[3 + n] = kNibbleTiles + (fromBottom >> (4 * n) & 15);
    row[15] = kStripTile;
  }
  std::vector<uint8_t> bytes = words({20, kRows});
  for (const int32_t cell : cells) {
    const std::vector<uint8_t> w = words({cell});
    bytes.insert(bytes.end(), w.begin(), w.end());
  }
  return bytes;
}

uint32_t rgb(const uint8_t* c) {
  return uint32_t{pc::dacTo8(c[0])} << 16 | uint32_t{pc::dacTo8(c[1])} << 8 | pc::dacTo8(c[2]);
}

// What one picture shows.
struct Reading {
  int progress = -1;  // lines scrolled, by the most lines of the ruler that agree
  int votes = 0;
  std::array<uint32_t, 256> colours{};  // each colour as most of its places in the strip show it
  int shipTop = -1;                     // the first line of the ship's band that is not ground
  std::vector<uint32_t> specks;         // pixels over the dark ground outside the band: the stars
};

Reading read(const RgbImage& shot, uint8_t dark) {
  Reading r;
  const auto at = [&shot](int x, int y) { return shot.rgb[static_cast<size_t>(y * shot.width + x)]; };
  const auto bright = [](uint32_t p) { return (p >> 16 & 255) + (p >> 8 & 255) + (p & 255) > 500; };
  // A bit of the ruler: the two middle pixels of its 4-pixel cell, which must agree.
  const auto bit = [&](int x, int y) -> int {
    const bool a = bright(at(x + 1, y)), b = bright(at(x + 2, y));
    return a == b ? a : -1;
  };
  std::map<int, int> votes;
  std::map<uint32_t, int> strip[256];
  for (int y = 0; y < shot.height; ++y) {
    int line = 0, row = 0;
    bool whole = true;
    for (int k = 0; k < 4; ++k) {
      const int b = bit(4 * k, y);
      whole &= b >= 0;
      line |= std::max(b, 0) << k;
    }
    for (int k = 0; k < 12; ++k) {
      const int b = bit(16 + 4 * k, y);
      whole &= b >= 0;
      row |= std::max(b, 0) << k;
    }
    if (!whole) continue;
    // Each map row comes in from its bottom line up; by the scroller's count screen line y shows
    // map line progress + 7 - y (line 0 the bottom one).
    ++votes[row * 16 + (15 - line) + y - 7];
    for (int x = 0; x < 16; ++x) ++strip[line * 16 + x][at(kStripX + x, y)];
  }
  for (const auto& [progress, n] : votes)
    if (n > r.votes) r = Reading{progress, n, {}, -1, {}};
  for (int i = 0; i < 256; ++i) {
    int best = 0;
    for (const auto& [colour, n] : strip[i])
      if (n > best) best = n, r.colours[static_cast<size_t>(i)] = colour;
  }
  const uint32_t ground = r.colours[dark];
  // The warp's sparks, warm white specks, fall past the ship's cool metal: the ship's top is the first line
  // with 4 pixels or more that are neither ground nor spark.
  const auto spark = [](uint32_t p) {
    const int red = static_cast<int>(p >> 16 & 255);
    return red >= 0xe0 && red > static_cast<int>(p & 255) + 8;
  };
  for (int y = 30; y < 180 && r.shipTop < 0; ++y) {
    int off = 0;
    for (int x = kBandLeft; x < kBandRight; ++x) off += at(x, y) != ground && !spark(at(x, y));
    if (off >= 4) r.shipTop = y;
  }
  for (int y = 30; y < 180; ++y)
    for (int x = kBandRight; x < shot.width; ++x)
      if ((x < kStripX || x >= kStripX + 16) && at(x, y) != ground) r.specks.push_back(at(x, y));
  return r;
}

// The stage palette, and its darkest and brightest colours that neither cycle nor are the
// stars', for the ruler's 0 and 1.
void stageColours(std::array<uint8_t, 768>& stage, Colours& c) {
  const std::vector<uint8_t> archive = readBytes(PELK_ARCHIVE);
  ASSERT_GE(archive.size(), kArchiveDirectorySize);
  for (int record = 0; record < kArchiveEntries; ++record) {
    const ArchiveEntry e = decodeArchiveRecord(record, archive.data() + record * kArchiveRecordSize);
    if (std::string(reinterpret_cast<const char*>(e.name), archiveNameLength(e)) != "pelk2.pal") continue;
    ASSERT_GE(e.size, 768u);
    ASSERT_LE(uint64_t{e.offset} + e.size, archive.size());
    for (size_t i = 0; i < 768; ++i) stage[i] = archive[e.offset + i] & 63;
  }
  int darkest = 999, brightest = -1;
  for (int i = 1; i < 255; ++i) {
    if ((i >= 17 && i <= 29) || (i >= 228 && i < 240)) continue;
    const int sum = stage[i * 3] + stage[i * 3 + 1] + stage[i * 3 + 2];
    if (sum < darkest) darkest = sum, c.dark = static_cast<uint8_t>(i);
    if (sum > brightest) brightest = sum, c.bright = static_cast<uint8_t>(i);
  }
  ASSERT_LT(darkest, 20);
  ASSERT_GT(brightest, 170);
}

// Each component one step toward its target per fade step.
std::array<uint8_t, 768> faded(std::array<uint8_t, 768> from, const std::array<uint8_t, 768>& to, int steps) {
  for (size_t i = 0; i < 768; ++i)
    for (int s = 0; s < steps; ++s) from[i] = static_cast<uint8_t>(from[i] + (from[i] < to[i]) - (from[i] > to[i]));
  return from;
}

// The loop frames (0 = the warp sound's frame) whose pictures are read, with what each shows:
// the progress after it, and the ship's height relative to its height at full speed.
struct Window {
  int frame;
  int progress;
  int shipBelowTop;        // 0 at full speed (y 112), the ship drawn before the frame's move
  int fadesUp, fadesDown;  // fade steps toward the pale colours and back; -1: the stage's own
};
constexpr Window kWindows[] = {
    {0, 362, 48, 1, 0},  // the intro's last picture: no line in the first warp frame
    {40, 362 + 2 * (40 * 41 / 2), 8, 21, 0},
    {47, 2618, 1, 24, 0},     // the 48 accelerating frames: 2256 lines, 24 fade steps, 48 pixels up
    {147, 7418, 0, 24, 0},    // 100 frames at 48 lines
    {193, 7993, 45, 24, 23},  // the slow-down: 575 lines, 23 fade steps back, 46 pixels down
    {200, 8000, 46, 24, 23},  // single lines up to 8000
    {201, 8001, 46, -1, -1},  // the hand-back: exactly the stage's colours
};

TEST(Sortie2Warp, TheMapShipsColoursAndStarsFollowTheWarpFrameByFrame) {
  const fs::path dir = gameFolder(3, 0, 3);
  std::array<uint8_t, 768> stage{};
  Colours c{};
  ASSERT_NO_FATAL_FAILURE(stageColours(stage, c));
  useArchive(dir, {{"stage21.scr", kNoRecords},
                   {"stage22.scr", kNoRecords},
                   {"stage2.map", rulerMap()},
                   {"stage2.til", rulerTiles(c)}});
  writeBytes(dir / "pelk.cfg", config(0, 1));

  // A first run finds the warp's first frame; a second, identical one takes two pictures in
  // every frame from then on (15 ticks or a little more each), and the last picture of each
  // frame is read: every warp frame scrolls, so each frame shows a progress of its own, except
  // the first, which scrolls no line.
  ProgramRun run = play("sortie2", dir, "", "15 200 127 ./", {{"PELK_RUN_LIMIT", "5"}});
  ASSERT_EQ(run.status, 91) << run.output;
  const double warp = warpStart(readText(dir / "trace.txt"));
  ASSERT_GT(warp, 0);
  constexpr int kShots = 2 * 206;
  std::string shots;
  for (int i = 0; i < kShots; ++i)
    shots += std::to_string(warp + (i + 0.5) * 7.5 * kTick) + ":s" + std::to_string(i) + ".png,";
  shots.pop_back();
  newGameFiles(dir, 3, 0, 3);
  run = play("sortie2", dir, "", "15 200 127 ./", {{"PELK_RUN_LIMIT", "10"}, {"PELK_SCREENSHOTS", shots}});
  ASSERT_EQ(run.status, 91) << run.output;
  const std::string trace = readText(dir / "trace.txt");
  ASSERT_EQ(warpStart(trace), warp);
  std::vector<Reading> frames;
  for (int i = 0; i < kShots; ++i) {
    RgbImage shot;
    ASSERT_TRUE(readPng((dir / ("s" + std::to_string(i) + ".png")).string(), shot));
    const Reading r = read(shot, c.dark);
    if (!frames.empty() && r.progress == frames.back().progress)
      frames.back() = r;
    else
      frames.push_back(r);
  }
  ASSERT_GT(frames.size(), 202u);

  std::array<uint8_t, 768> pale = stage;
  for (size_t i = 3; i < 768; ++i) pale[i] = static_cast<uint8_t>(stage[i] / 3 + 40);
  for (const Window& w : kWindows) {
    SCOPED_TRACE("loop frame " + std::to_string(w.frame));
    const Reading& r = frames[static_cast<size_t>(w.frame)];
    EXPECT_EQ(r.progress, w.progress);
    EXPECT_GT(r.votes, 120);
    const std::array<uint8_t, 768> shown =
        w.fadesUp < 0 ? stage : faded(faded(stage, pale, w.fadesUp), stage, w.fadesDown);
    int wrong = 0;
    for (int i = 0; i < 256; ++i)
      if (i < 228 || i >= 240) wrong += r.colours[static_cast<size_t>(i)] != rgb(&shown[static_cast<size_t>(i * 3)]);
    EXPECT_EQ(wrong, 0);
    // The stars come with the slow-down: before it only the ship's warm sparks stand over the
    // ground, never a star's colour; then the
    // fast ones (colours 17-21, 2 more every other frame) show anywhere, the slow ones (23, 25)
    // only over colour 29, which this ground lacks.
    if (w.frame < 148) {
      for (const uint32_t p : r.specks)
        EXPECT_FALSE(p == r.colours[17] || p == r.colours[19] || p == r.colours[21] || p == r.colours[23] ||
                     p == r.colours[25])
            << std::hex << p;
    } else {
      EXPECT_GT(r.specks.size(), 10u);
      for (const uint32_t p : r.specks)
        EXPECT_TRUE(p == r.colours[17] || p == r.colours[19] || p == r.colours[21] || p == r.colours[23])
            << std::hex << p;
    }
  }
  // The ship blinks until loop frame 39; from then its height shows its climb and its sinking.
  for (const Window& w : kWindows) {
    if (w.frame < 40) continue;
    SCOPED_TRACE("loop frame " + std::to_string(w.frame));
    ASSERT_GE(frames[static_cast<size_t>(w.frame)].shipTop, 0);
    EXPECT_EQ(frames[static_cast<size_t>(w.frame)].shipTop - frames[147].shipTop, w.shipBelowTop);
  }
  // One warp sound, on voice 5, in the first loop frame; nothing else on that voice until the
  // hand-back.
  int warpSounds = 0;
  for (const SoundStart& s : soundStarts(trace))
    warpSounds += s.voice == 5 && s.at >= warp && s.at < warp + 202 * 15 * kTick;
  EXPECT_EQ(warpSounds, 1);
}

// A ship whose last life goes in the warp is parked with its controls taken. Continued after
// the hand-back it gets its player's keys: it climbs when Up is held.
TEST(Sortie2Warp, AShipParkedInTheWarpAndContinuedAfterItCanBeSteered) {
  const fs::path dir = gameFolder(1, 0, 3);
  std::array<uint8_t, 768> stage{};
  Colours c{};
  ASSERT_NO_FATAL_FAILURE(stageColours(stage, c));
  // Divers straight down the ship's column while the warp runs at full speed.
  const std::vector<uint8_t> divers = encodeStageScript({{0, 112, 4000}, {0, 112, 4400}, {0, 112, 4800}});
  useArchive(dir, {{"stage21.scr", divers},
                   {"stage22.scr", kNoRecords},
                   {"stage2.map", rulerMap()},
                   {"stage2.til", rulerTiles(c)}});
  writeBytes(dir / "pelk.cfg", config(0, 1));
  // Ctrl (the bomb key) continues at 9 s, after the hand-back; the ship reappears and stops
  // blinking about 3.2 s later, and Up is held from 12.6 s to 12.9 s.
  const ProgramRun run =
      play("sortie2", dir, "9.0 press lctrl\n9.05 release lctrl\n12.6 press up\n12.9 release up\n13.5 press esc\n",
           "15 200 127 ./", {{"PELK_SCREENSHOTS", "12.5:before.png,13.2:after.png"}});
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string trace = readText(dir / "trace.txt");
  const double warp = warpStart(trace);
  ASSERT_GT(warp, 0);
  // The ship's death (voice 4) came in the warp.
  int deaths = 0;
  for (const SoundStart& s : soundStarts(trace))
    deaths += s.voice == 4 && s.at > warp && s.at < warp + 200 * 15 * kTick;
  EXPECT_GT(deaths, 0);
  // The ship over the bottom of its band: there before Up, gone after.
  const auto lowShip = [&](const char* name) {
    RgbImage shot;
    EXPECT_TRUE(readPng((dir / name).string(), shot));
    const Reading r = read(shot, c.dark);
    int n = 0;
    for (int y = 150; y < shot.height; ++y)
      for (int x = kBandLeft; x < kBandRight; ++x)
        n += shot.rgb[static_cast<size_t>(y * shot.width + x)] != r.colours[c.dark];
    return n;
  };
  EXPECT_GT(lowShip("before.png"), 150);
  EXPECT_LT(lowShip("after.png"), 20);
}

// At half speed the progress holds each value for two frames. A pause in the second frame at
// 14499 runs one more frame, of one line, and the next half-speed frame scrolls on to 14501:
// the boss still comes.
TEST(Sortie2Warp, APauseThatStepsOverTheBossMarkStillBringsTheBoss) {
  const fs::path dir = gameFolder(3, 0, 3);
  std::array<uint8_t, 768> stage{};
  Colours c{};
  ASSERT_NO_FATAL_FAILURE(stageColours(stage, c));
  useArchive(dir, {{"stage21.scr", kNoRecords},
                   {"stage22.scr", kNoRecords},
                   {"stage2.map", rulerMap()},
                   {"stage2.til", rulerTiles(c)}});
  writeBytes(dir / "pelk.cfg", config(0, 0));
  // Frames of one tick; three identical runs: the first finds the progress every 0.1 s, the
  // second every half tick around 14499, the third pauses.
  const auto progressAt = [&](const std::vector<double>& times, double limit) {
    std::string shots;
    for (size_t i = 0; i < times.size(); ++i) shots += std::to_string(times[i]) + ":p" + std::to_string(i) + ".png,";
    shots.pop_back();
    newGameFiles(dir, 3, 0, 3);
    const ProgramRun run = play("sortie2", dir, "", "1 200 127 ./",
                                {{"PELK_RUN_LIMIT", std::to_string(limit)}, {"PELK_SCREENSHOTS", shots}});
    EXPECT_EQ(run.status, 91) << run.output;
    std::vector<int> progress;
    for (size_t i = 0; i < times.size(); ++i) {
      RgbImage shot;
      EXPECT_TRUE(readPng((dir / ("p" + std::to_string(i) + ".png")).string(), shot));
      progress.push_back(shot.rgb.empty() ? -1 : read(shot, c.dark).progress);
    }
    return progress;
  };
  std::vector<double> coarse;
  for (int i = 0; i < 60; ++i) coarse.push_back(14.0 + 0.1 * i);
  const std::vector<int> p = progressAt(coarse, 20);
  const auto before = std::find_if(p.rbegin(), p.rend(), [](int v) { return v > 0 && v < 14499; });
  ASSERT_NE(before, p.rend());
  ASSERT_NE(before, p.rbegin()) << "14499 not reached by " << coarse.back() << " s";
  const double guess = coarse[static_cast<size_t>(p.rend() - before - 1)] + (14499 - *before) * 2 * kTick;
  std::vector<double> fine;
  for (int i = -24; i < 24; ++i) fine.push_back(guess + i * kTick / 2);
  const std::vector<int> q = progressAt(fine, guess + 0.1);
  const auto first = std::find(q.begin(), q.end(), 14499);
  ASSERT_NE(first, q.end());
  ASSERT_NE(first, q.begin());
  ASSERT_EQ(std::count(q.begin(), q.end(), 14499), 4) << "two frames of a tick each";
  // The middle of the second frame at 14499.
  const double pause = fine[static_cast<size_t>(first - q.begin())] - kTick / 4 + 1.5 * kTick;
  const std::string input = std::to_string(pause) + " press p\n" + std::to_string(pause + 0.0005) + " release p\n" +
                            std::to_string(pause + 0.2) + " press p\n" + std::to_string(pause + 0.2005) +
                            " release p\n";
  newGameFiles(dir, 3, 0, 3);
  const ProgramRun run = play(
      "sortie2", dir, input, "1 200 127 ./",
      {{"PELK_RUN_LIMIT", std::to_string(pause + 1)}, {"PELK_SCREENSHOTS", std::to_string(pause + 0.9) + ":boss.png"}});
  EXPECT_EQ(run.status, 91) << run.output;
  // The core (for now a small plain target) has come down to rest at (160, 60), screen x 128:
  // pixels there that are neither ground nor a star.
  RgbImage shot;
  ASSERT_TRUE(readPng((dir / "boss.png").string(), shot));
  const Reading r = read(shot, c.dark);
  int boss = 0;
  for (int y = 44; y < 76; ++y)
    for (int x = 112; x < 144; ++x) {
      const uint32_t pixel = shot.rgb[static_cast<size_t>(y * shot.width + x)];
      boss += pixel != r.colours[c.dark] && pixel != r.colours[17] && pixel != r.colours[19] &&
              pixel != r.colours[21] && pixel != r.colours[23];
    }
  EXPECT_GT(boss, 0);
}

}  // namespace
