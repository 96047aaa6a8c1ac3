// The stage-5 program, run headless as the launcher runs it: start-up, intro, the still stage,
// the clear and its hand-over, the end fades and the music, from what it leaves behind and what
// the trace and its screenshots show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pc/vga.h"
#include "tests/programs/golden_trace.h"
#include "tests/programs/png_read.h"
#include "tests/programs/run_program.h"
#include "tests/programs/stage5_colours.h"
#include "tests/programs/stage_folder.h"

namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::vector<uint8_t>> kNoStage5Script = {{"stage51.scr", kNoRecords},
                                                                     {"stage52.scr", kNoRecords}};

double traceTime(const std::string& trace, const std::string& event) {
  std::smatch m;
  if (!std::regex_search(trace, m, std::regex("([0-9.]+) " + event))) return -1;
  return std::stod(m[1]);
}

RgbImage shot(const fs::path& path) {
  RgbImage image;
  EXPECT_TRUE(readPng(path.string(), image)) << path;
  return image;
}

// The screenshots' pixels in the box, row by row.
std::vector<uint32_t> region(const RgbImage& image, int left, int top, int right, int bottom) {
  std::vector<uint32_t> pixels;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) pixels.push_back(image.rgb[static_cast<size_t>(y * image.width + x)]);
  return pixels;
}

// With a mouse configured, stage 5 places it at the centre as soon as it is started after the
// ships, and again with the first screen; stages 2 and 6 only with the first screen (and later
// when the ships take their controls).
TEST(Sortie5StartUp, TheMouseIsPlacedRightAfterTheShips) {
  const struct {
    const char* program;
    const char* sequence;
  } cases[] = {
      {"sortie2", "set set placed placed"},
      {"sortie5", "set placed set placed"},
      {"sortie6", "set set placed placed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    const fs::path dir = gameFolder();
    writeBytes(dir / "pelk.cfg", config(1, 1, 1));
    const ProgramRun run = play(c.program, dir, "3 press esc\n");
    EXPECT_EQ(run.status, 0) << run.output;
    std::istringstream trace(readText(dir / "trace.txt"));
    std::string line, sequence;
    for (int n = 0; std::getline(trace, line) && n < 4;) {
      const char* event = line.find("mouse callback set") != std::string::npos     ? "set"
                          : line.find("mouse placed 160 100") != std::string::npos ? "placed"
                                                                                   : nullptr;
      if (event == nullptr) continue;
      sequence += (sequence.empty() ? "" : " ") + std::string(event);
      ++n;
    }
    EXPECT_EQ(sequence, c.sequence);
  }
}

// Where the shared start-up mends what a faithful one would get wrong, shown on sortie5: a
// directory of any length, a player's missing ship file, and the digitised music without
// "null.mod" (no effect loaded, so the song is the bank's first sample: the keep-alive plays it).
TEST(Sortie5StartUp, LongFoldersMissingShipFilesAndNoModuleStillPlay) {
  {
    const fs::path dir = gameFolder();
    const std::string deep = std::string(150, 'd') + "/";
    fs::create_directories(dir / deep);
    for (const char* name : {"pelk.cfg", "$$i.$$$", "$$1.$$$"}) fs::rename(dir / name, dir / deep / name);
    const ProgramRun run = play("sortie5", dir, "3 press esc\n", "15 200 127 " + deep);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(fs::exists(dir / deep / "$$i.$$$")) << "the files of a long folder are found and deleted";
  }
  {
    const fs::path dir = gameFolder();
    fs::remove(dir / "$$1.$$$");
    const ProgramRun run = play("sortie5", dir, "3 press esc\n");
    EXPECT_EQ(run.status, 0) << run.output;
  }
  {
    const fs::path dir = gameFolder();
    useArchive(dir, {{"null.mod", {}}, {"stage51.scr", kNoRecords}, {"stage52.scr", kNoRecords}});
    const ProgramRun run = play("sortie5", dir, "", "15 200 127 ./", {{"PELK_RUN_LIMIT", "72"}});
    ASSERT_EQ(run.status, 91) << run.output;
    std::vector<SoundStart> song;
    for (const SoundStart& s : soundStarts(readText(dir / "trace.txt")))
      if (s.voice == 0) song.push_back(s);
    ASSERT_EQ(song.size(), 2u) << "the start and the keep-alive's first restart";
    EXPECT_EQ(song[0].length, song[1].length);
  }
}

// The intro fades the stage palette up from black: its first frame is black, its last shows the
// stage; the banner's "ready" comes 20 frames in.
TEST(Sortie5, TheIntroFadesUpFromBlack) {
  const fs::path dir = gameFolder();
  useArchive(dir, kNoStage5Script);
  writeBytes(dir / "pelk.cfg", config(0, 1));
  ProgramRun run = play("sortie5", dir, "4 press esc\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string trace = readText(dir / "trace.txt");
  const double start = traceTime(trace, "vector 09h set");
  ASSERT_GT(start, 0);
  const std::vector<SoundStart> sounds = soundStarts(trace);
  const auto ready = std::find_if(sounds.begin(), sounds.end(), [](const SoundStart& s) { return s.voice == 5; });
  ASSERT_NE(ready, sounds.end());
  EXPECT_NEAR(ready->at - start, 20 * 15 * kTick, 1.5 * 15 * kTick);

  newGameFiles(dir, 3, 0, 3);
  const std::string shots = std::to_string(start + 0.5 * 15 * kTick) + ":first.png," +
                            std::to_string(start + 80.5 * 15 * kTick) + ":last.png";
  run = play("sortie5", dir, "4 press esc\n", "15 200 127 ./", {{"PELK_SCREENSHOTS", shots}});
  ASSERT_EQ(run.status, 0) << run.output;
  const RgbImage first = shot(dir / "first.png"), last = shot(dir / "last.png");
  // One fade pass of 64 from black: no component above 63 / 64 of full, in 8-bit 4 or less.
  for (uint32_t p : first.rgb) ASSERT_LE(std::max({p >> 16 & 255, p >> 8 & 255, p & 255}), 4u);
  const auto bright = std::count_if(last.rgb.begin(), last.rgb.end(), [](uint32_t p) { return (p >> 8 & 255) > 80; });
  EXPECT_GT(bright, 256 * 200 / 2) << "the snow shows at the intro's end";

  // The ships have their keys from the start: player 1 holding "up" through the intro has
  // climbed by its end, so it steers in the loop's first frame.
  newGameFiles(dir, 3, 0, 3);
  run = play("sortie5", dir, "0.7 press up\n4 press esc\n", "15 200 127 ./", {{"PELK_SCREENSHOTS", shots}});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(shot(dir / "last.png").rgb, last.rgb) << "the ship moved in the intro";
}

// Esc and game over fade through red on all 256 entries to black (the stage programs' shared
// test holds the colours), each of the 128 passes waiting a tick.
TEST(Sortie5, TheEndFadesWaitATickEachPass) {
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "game over");
    const fs::path dir = esc ? gameFolder() : gameFolder(0, 0, 0);
    useArchive(dir, kNoStage5Script);
    const ProgramRun run = play("sortie5", dir, esc ? "4.0 press esc\n" : "");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string trace = readText(dir / "trace.txt");
    const double end = traceTime(trace, "vector 09h restored");
    const double fading = esc ? end - 4.0 : end - traceTime(trace, "vector 09h set") - 281 * 15 * kTick;
    EXPECT_GT(fading, 128 * kTick);
  }
}

// The looping MIDI song is the clock at half the kit's period, and the frame period follows it:
// 15 becomes 7, so the banner's "ready" comes 20 frames of 7 MIDI ticks in (with the kit's
// timer, 20 frames of 15 ticks).
TEST(Sortie5, MidiHalvesTheFramePeriod) {
  for (const bool midi : {false, true}) {
    SCOPED_TRACE(midi ? "MIDI" : "digitised");
    const fs::path dir = gameFolder();
    useArchive(dir, kNoStage5Script);
    writeBytes(dir / "pelk.cfg", config(midi ? 2 : 1, 1));
    const ProgramRun run = play("sortie5", dir, "4 press esc\n", "15 200 127 ./", {{"PELK_MPU", "330"}});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string trace = readText(dir / "trace.txt");
    const std::vector<SoundStart> sounds = soundStarts(trace);
    const auto ready = std::find_if(sounds.begin(), sounds.end(), [](const SoundStart& s) { return s.voice == 5; });
    ASSERT_NE(ready, sounds.end());
    const double frame = midi ? 7 * 4250 / 1193182.0 : 15 * kTick;
    EXPECT_NEAR(ready->at - traceTime(trace, "vector 09h set"), 20 * frame, 1.5 * frame);
  }
}

// The digitised song's first restart comes in the first frame past tick 39200 of the timer,
// on voices 0-3, and the song plays until then.
TEST(Sortie5, TheDigitisedSongRestartsFirstPastTick39200) {
  const fs::path dir = gameFolder();
  useArchive(dir, kNoStage5Script);
  const ProgramRun run = play("sortie5", dir, "", "15 200 127 ./", {{"PELK_RUN_LIMIT", "72"}});
  ASSERT_EQ(run.status, 91) << run.output;
  const std::string trace = readText(dir / "trace.txt");
  const double timerStart = traceTime(trace, "vector 08h set");
  std::vector<SoundStart> restart;
  std::vector<SoundStart> song;
  for (const SoundStart& s : soundStarts(trace))
    if (s.voice <= 3) song.push_back(s);
  ASSERT_EQ(song.size(), 8u) << "the start and one restart, each on voices 0-3";
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(song[static_cast<size_t>(v)].voice, v);
    EXPECT_EQ(song[static_cast<size_t>(4 + v)].voice, v);
    EXPECT_EQ(song[static_cast<size_t>(4 + v)].at, song[4].at);
  }
  EXPECT_GT(song[4].at - timerStart, 39200 * kTick);
  EXPECT_LT(song[4].at - timerStart, 39200 * kTick + 2 * 15 * kTick);
  EXPECT_GE(song[0].length * 447 / 3579364.0, song[4].at - song[0].at) << "no silence before the restart";
}

// From 7500 the map stands still while the boss fights over it: the ground in the screen's left
// strip stays the same across a second of play and a pause taken in it.
TEST(Sortie5, TheStillStageStandsThroughPlayAndAPause) {
  // Lives enough to outlast the boss's fire until the last screenshot.
  const fs::path dir = gameFolder(9, 0, 9);
  useArchive(dir, kNoStage5Script);
  writeBytes(dir / "pelk.cfg", config(0, 1));
  // A frame period of one tick: progress 7500 comes at about 13.5 s.
  const ProgramRun run = play("sortie5", dir,
                              "15.0 screenshot a.png\n15.2 press p\n15.25 release p\n15.6 screenshot b.png\n"
                              "16.0 press p\n16.05 release p\n16.5 screenshot c.png\n17 press esc\n",
                              "1 200 127 ./");
  ASSERT_EQ(run.status, 0) << run.output;
  const RgbImage a = shot(dir / "a.png"), b = shot(dir / "b.png"), c = shot(dir / "c.png");
  // The screen's left strip below the HUD: the boss's fire, its items and a ship's wreck may
  // cross it, but a ground that moved by a single line would change most of it.
  const auto differing = [](const std::vector<uint32_t>& p, const std::vector<uint32_t>& q) {
    size_t n = 0;
    for (size_t i = 0; i < p.size(); ++i) n += p[i] != q[i];
    return n;
  };
  const std::vector<uint32_t> strip = region(a, 0, 20, 48, 190);
  EXPECT_LT(differing(strip, region(b, 0, 20, 48, 190)), strip.size() / 20);
  EXPECT_LT(differing(strip, region(c, 0, 20, 48, 190)), strip.size() / 20);
  EXPECT_NE(a.rgb, shot(dir / "c.png").rgb) << "something on the screen moved";
}

// The HUD as a player reads it off a screenshot: each player's score in nine places of the font
// along the top, life icons below it and bomb icons along the bottom; an absent player's part
// shows the marquee instead. The glyphs and icons are learnt from the screen itself, at a moment
// the values are known (the hand-over the game started with).
constexpr int kScoreX[2] = {28, 188};
constexpr int kTextY = 2;
constexpr int kPlaces = 9;
constexpr int kAdvance = 7;
constexpr int kLifeX[2] = {16, 240};
constexpr int kLifeY = 16;
constexpr int kBombX[2] = {10, 246};
constexpr int kBombY = 192;
constexpr int kIconStep[2] = {16, -16};
// Icons are read up to the screen's middle, where the two players' rows would meet; around each
// place a window of 17 × 17 pixels.
constexpr int kMostIcons = 7;
constexpr int kIconReach = 8;

struct HudValues {
  bool present[2] = {};
  int64_t score[2] = {-1, -1};  // -1: not shown
  int lives[2] = {};
  int bombs[2] = {};
};

uint32_t pixel(const RgbImage& image, int x, int y) { return image.rgb[static_cast<size_t>(y * image.width + x)]; }

// The font's gold: full red, blue well below it; the ground and the icons have none.
bool gold(uint32_t p) {
  const int red = static_cast<int>(p >> 16 & 255), blue = static_cast<int>(p & 255);
  return red >= 0xf0 && red >= blue + 40;
}

// The font's five rows of gold, one colour each, and its shadow one row lower and one column
// further right, in one dark colour.
constexpr int kGlyphRows = 5;
constexpr int kGlyphCellRows = kGlyphRows + 1;
constexpr int kGlyphCellWidth = 7;

class HudReader {
 public:
  // From two screenshots a moment apart (the ground moved between them) that both show `shown`:
  // player 1's score with the digits 0-8 in its nine places, player 2's ending in a 9, and at
  // least two icons in each row. Fails when the pictures do not give ten distinct glyphs and an
  // image for each icon row.
  testing::AssertionResult learn(const RgbImage& a, const RgbImage& b, const HudValues& shown) {
    for (const RgbImage* image : {&a, &b})
      if (image->width != 256 || image->height != 200) return testing::AssertionFailure() << "no picture to learn from";
    for (int row = 0; row < kGlyphRows; ++row) {
      rowColours_[row] = 0;
      // The 0 that starts player 1's score has gold in every row.
      for (int x = kScoreX[0]; x < kScoreX[0] + kAdvance; ++x) {
        const uint32_t p = pixel(a, x, kTextY + row);
        if (!gold(p)) continue;
        if (rowColours_[row] != 0 && rowColours_[row] != p)
          return testing::AssertionFailure() << "two golds in the font's row " << row;
        rowColours_[row] = p;
      }
    }
    shadow_ = pixel(a, kScoreX[0] + 1, kTextY + kGlyphRows);
    // A glyph is what both pictures show alike: a shot passing in one is left out.
    const auto both = [&a, &b, this](int x) {
      std::vector<int> glyph = glyphAt(a, x);
      const std::vector<int> other = glyphAt(b, x);
      for (size_t i = 0; i < glyph.size(); ++i)
        if (glyph[i] != other[i]) glyph[i] = 0;
      return glyph;
    };
    for (int d = 0; d <= 8; ++d) digits_[d] = both(kScoreX[0] + kAdvance * d);
    digits_[9] = both(kScoreX[1] + kAdvance * (kPlaces - 1));
    for (int d = 0; d < 10; ++d) {
      if (std::count(digits_[d].begin(), digits_[d].end(), 2) < 6)
        return testing::AssertionFailure() << "no glyph for " << d;
      for (int e = 0; e < d; ++e)
        if (digits_[d] == digits_[e]) return testing::AssertionFailure() << "the glyphs of " << e << " and " << d;
    }
    for (int p = 0; p < 2; ++p) {
      learnIcons(lives_[p], a, b, kLifeX[p], kLifeY, kIconStep[p], shown.lives[p]);
      learnIcons(bombs_[p], a, b, kBombX[p], kBombY, kIconStep[p], shown.bombs[p]);
      if (lives_[p].size() < 30 || bombs_[p].size() < 30)
        return testing::AssertionFailure() << "no icon image for player " << p + 1;
    }
    for (const RgbImage* image : {&a, &b}) {
      const HudValues seen = read(*image);
      for (int p = 0; p < 2; ++p)
        if (!seen.present[p] || seen.score[p] != shown.score[p] || seen.lives[p] != shown.lives[p] ||
            seen.bombs[p] != shown.bombs[p])
          return testing::AssertionFailure() << "player " << p + 1 << " reads " << seen.score[p] << ", "
                                             << seen.lives[p] << " lives, " << seen.bombs[p] << " bombs";
    }
    return testing::AssertionSuccess();
  }

  // A player is present when all nine places read as digits.
  HudValues read(const RgbImage& image) const {
    HudValues values;
    if (image.width != 256 || image.height != 200) return values;
    for (int p = 0; p < 2; ++p) {
      int64_t score = 0;
      bool digitsOnly = true;
      for (int place = 0; place < kPlaces && digitsOnly; ++place) {
        const int digit = digitAt(image, kScoreX[p] + kAdvance * place);
        digitsOnly = digit >= 0;
        score = score * 10 + digit;
      }
      if (!digitsOnly) continue;
      values.present[p] = true;
      values.score[p] = score;
      values.lives[p] = icons(image, lives_[p], kLifeX[p], kLifeY, kIconStep[p]);
      values.bombs[p] = icons(image, bombs_[p], kBombX[p], kBombY, kIconStep[p]);
    }
    return values;
  }

 private:
  // The place's pixels: 2 in the font's colour of their row, 1 in its shadow's, 0 otherwise.
  std::vector<int> glyphAt(const RgbImage& image, int x) const {
    std::vector<int> glyph;
    for (int row = 0; row < kGlyphCellRows; ++row)
      for (int dx = 0; dx < kGlyphCellWidth; ++dx) {
        const uint32_t p = pixel(image, x + dx, kTextY + row);
        glyph.push_back(row < kGlyphRows && p == rowColours_[row] ? 2 : p == shadow_ ? 1 : 0);
      }
    return glyph;
  }

  // The digit the place shows, -1 for anything else. The HUD is drawn over everything, so each
  // of its glyph's pixels shows; where the glyph leaves the ground, shots in the font's colours
  // may pass. The digit is the largest glyph whose every pixel is there.
  int digitAt(const RgbImage& image, int x) const {
    const std::vector<int> glyph = glyphAt(image, x);
    int best = -1;
    long bestSize = 0;
    for (int d = 0; d < 10; ++d) {
      bool there = true;
      for (size_t i = 0; i < glyph.size() && there; ++i) there = digits_[d][i] == 0 || glyph[i] == digits_[d][i];
      const long size = std::count_if(digits_[d].begin(), digits_[d].end(), [](int c) { return c != 0; });
      if (there && size > bestSize) {
        best = d;
        bestSize = size;
      }
    }
    return best;
  }

  // An icon's own pixels: where in its window, and their colour.
  struct IconPixel {
    int dx, dy;
    uint32_t rgb;
  };

  // The pixels every one of the `count` icons of the row shows alike in both pictures: the
  // ground under them differs from icon to icon and moves between the pictures.
  static void learnIcons(std::vector<IconPixel>& icon, const RgbImage& a, const RgbImage& b, int x, int y, int step,
                         int count) {
    icon.clear();
    for (int dy = -kIconReach; dy <= kIconReach; ++dy)
      for (int dx = -kIconReach; dx <= kIconReach; ++dx) {
        if (y + dy < 0 || y + dy >= a.height) continue;
        const uint32_t rgb = pixel(a, x + dx, y + dy);
        bool same = count >= 2;
        for (int i = 0; i < count && same; ++i)
          same = pixel(a, x + step * i + dx, y + dy) == rgb && pixel(b, x + step * i + dx, y + dy) == rgb;
        if (same) icon.push_back({dx, dy, rgb});
      }
  }

  // The icons in a row from its first place on: a place shows one when three quarters of the
  // icon's pixels are there (the bomb's glint runs over the rest now and then).
  static int icons(const RgbImage& image, const std::vector<IconPixel>& icon, int x, int y, int step) {
    int n = 0;
    for (; n < kMostIcons; ++n) {
      size_t matching = 0;
      for (const IconPixel& q : icon) matching += pixel(image, x + step * n + q.dx, y + q.dy) == q.rgb;
      if (matching * 4 < icon.size() * 3) break;
    }
    return n;
  }

  uint32_t rowColours_[kGlyphRows] = {};
  uint32_t shadow_ = 0;
  std::vector<int> digits_[10];
  std::vector<IconPixel> lives_[2], bombs_[2];
};

// The frame of the hover boss's death: its twenty blasts and its big one all start their bang on
// voice 5 at once, more than anything else ever does. The times of all such frames.
std::vector<double> hoverBossDeaths(const std::vector<SoundStart>& sounds) {
  std::map<double, int> bangs;
  for (const SoundStart& s : sounds)
    if (s.voice == 5) ++bangs[s.at];
  std::vector<double> deaths;
  for (const auto& [at, n] : bangs)
    if (n >= 20) deaths.push_back(at);
  return deaths;
}

// The tally's ticks: a sample started on voices 6 and 7 at once (one for each player counting),
// every third frame.
std::vector<double> tallyTicks(const std::vector<SoundStart>& sounds, double from, double to) {
  std::vector<double> ticks;
  for (size_t i = 0; i + 1 < sounds.size(); ++i) {
    const SoundStart& s = sounds[i];
    const SoundStart& t = sounds[i + 1];
    if (s.at > from && s.at < to && s.voice == 6 && t.voice == 7 && t.at == s.at && t.length == s.length)
      ticks.push_back(s.at);
  }
  return ticks;
}

// The fly-out's whoosh: one sample started on voices 5, 6 and 7 at once, the first after `after`.
double whooshAfter(const std::vector<SoundStart>& s, double after) {
  for (size_t i = 0; i + 2 < s.size(); ++i)
    if (s[i].at > after && s[i].voice == 5 && s[i + 1].voice == 6 && s[i + 2].voice == 7 && s[i + 1].at == s[i].at &&
        s[i + 2].at == s[i].at && s[i].length == s[i + 1].length && s[i + 1].length == s[i + 2].length)
      return s[i].at;
  return -1;
}

std::string secondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", seconds);
  return text;
}

// The game two powered-up ships play through stage 5 at a frame period of one tick: player 2
// holds fire from 1 s, player 1 taps it every 40 ms from 1.2 s, and both press their bomb keys
// at once every second from 11.82 s (which also lets a player who lost the last life continue).
// Nothing steers: the ships wait under the boss's hull. The hand-over they start with has
// credits to spare, and the HUD's glyphs and icons to learn: player 1's score 12345678, player
// 2's 9.
constexpr int32_t kCreditsIn = 15;
const HudValues kHandedIn = {{true, true}, {12345678, 9}, {6, 5}, {4, 3}};
constexpr double kLearnAt[2] = {1.2, 1.3};

// The bomb keys' presses, in milliseconds.
std::vector<int> bombPresses() {
  std::vector<int> presses;
  for (int ms = 11820; ms < 120000; ms += 1000) presses.push_back(ms);
  return presses;
}

ProgramRun flyToTheBoss(const fs::path& dir, bool realScript, const std::string& screenshots) {
  if (!realScript) useArchive(dir, kNoStage5Script);
  writeBytes(dir / "pelk.cfg", config(0, 1));
  writeBytes(dir / "$$i.$$$",
             words({kCreditsIn, kHandedIn.lives[0], kHandedIn.bombs[0], static_cast<int32_t>(kHandedIn.score[0]),
                    kHandedIn.lives[1], kHandedIn.bombs[1], static_cast<int32_t>(kHandedIn.score[1])}));
  writeBytes(dir / "$$1.$$$", words({1, 13, 4, 0, 0, 3, 4, 3, 0, 0}));
  writeBytes(dir / "$$2.$$$", words({2, 5, 4, 0, 0, 3, 4, 3, 0, 1}));
  std::vector<std::pair<int, std::string>> events = {{1000, "press x"}};
  for (int ms = 1200; ms < 120000; ms += 40) {
    events.emplace_back(ms, "press lalt");
    events.emplace_back(ms + 10, "release lalt");
  }
  for (const int ms : bombPresses())
    for (const char* key : {"lctrl", "z"}) {
      events.emplace_back(ms, std::string("press ") + key);
      events.emplace_back(ms + 10, std::string("release ") + key);
    }
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string input;
  for (const auto& [ms, what] : events) input += secondsText(ms / 1000.0) + " " + what + "\n";
  std::string shots = secondsText(kLearnAt[0]) + ":learn0.png," + secondsText(kLearnAt[1]) + ":learn1.png";
  // What each player's part of the HUD shows as the bomb keys go down: a player absent then
  // continues, while credits last.
  for (const int ms : bombPresses())
    if (ms < 60000) shots += "," + secondsText(ms / 1000.0) + ":press" + std::to_string(ms) + ".png";
  return play("sortie5", dir, input, "1 200 127 ./",
              {{"PELK_RUN_LIMIT", "120"}, {"PELK_SCREENSHOTS", shots + screenshots}});
}

// The trace without the screenshots' lines.
std::string withoutScreenshots(const std::string& trace) {
  std::istringstream lines(trace);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.find(".png") == std::string::npos) kept += line + "\n";
  return kept;
}

// Two powered-up ships wait under the hull and shoot it down, bombing now and then, over the
// real map, with an empty script and through the whole level of the real two-ship script. The
// trace shows one boss dying, then the tally counting, the fly-out's whoosh, the keyboard given
// back and the hand-over, each ship's file first and "$$i.$$$" last, ending in the stage's digit.
// Every word of "$$i.$$$" is what the run showed: the scores, lives and bombs on the HUD at the
// end of the fly-out, the credits those handed in less a continue for each player absent as the
// bomb keys went down. A second run, the same to the last frame, keeps a picture of the fight.
TEST(Sortie5WholeStage, TwoShipsShootTheBossDownAndTheClearHandsOverWhatTheRunShowed) {
  for (const bool realScript : {false, true}) {
    SCOPED_TRACE(realScript ? "the real script" : "an empty script");
    const fs::path dir = gameFolder(9, 9, 9);
    ProgramRun run = flyToTheBoss(dir, realScript, "");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string firstTrace = readText(dir / "trace.txt");
    if (realScript) expectGoldenTrace("stage5_whole_stage", firstTrace);
    std::vector<SoundStart> sounds = soundStarts(firstTrace);
    const std::vector<double> deaths = hoverBossDeaths(sounds);
    ASSERT_EQ(deaths.size(), 1u) << "one hover boss, dying once";
    const double death = deaths[0];
    const double whoosh = whooshAfter(sounds, death);
    ASSERT_GT(whoosh, death);

    // The same game again, with pictures of the fight a second before the boss's death, of the
    // tally's last frame and of the HUD in the fly-out's last frame before its fade.
    const double flyOutEnd = whoosh + 139 * kTick;
    run = flyToTheBoss(dir, realScript,
                       "," + secondsText(death - 1.0) + ":fight.png," + secondsText(whoosh) + ":tally.png," +
                           secondsText(flyOutEnd) + ":end.png");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string trace = readText(dir / "trace.txt");
    EXPECT_EQ(withoutScreenshots(trace), withoutScreenshots(firstTrace)) << "the second run played the same";

    // Death, tally, whoosh, the keyboard given back, the files.
    const std::vector<double> ticks = tallyTicks(sounds, death, whoosh);
    if (realScript) {
      ASSERT_FALSE(ticks.empty()) << "medals to count";
    }
    for (size_t i = 0; i < ticks.size(); ++i) {
      // The clear runs on for 100 frames, then counts every third frame.
      EXPECT_GE(ticks[i], death + 100 * kTick);
      if (i > 0) {
        EXPECT_NEAR(ticks[i] - ticks[i - 1], 3 * kTick, kTick / 2);
      }
    }
    const double keyboardBack = traceTime(trace, "vector 09h restored");
    EXPECT_GT(keyboardBack, whoosh + 200 * kTick) << "the fly-out's 200 frames";
    const size_t ship1 = trace.find("file written ./$$1.$$$\n"), ship2 = trace.find("file written ./$$2.$$$\n");
    const size_t game = trace.find("file written ./$$i.$$$\n");
    EXPECT_LT(trace.find("vector 09h restored"), ship1);
    EXPECT_LT(ship1, ship2);
    EXPECT_LT(ship2, game);
    ASSERT_NE(game, std::string::npos);
    EXPECT_EQ(trace.find("file written", game + 1), std::string::npos);

    // One boss: its hull and parts fill the middle of the screen's upper half in the fight, and
    // once it has died nothing stands there in the tally (a second boss would).
    const Stage5Colours colours(archiveEntry(dir, "pelk.pal"));
    const RgbImage fight = shot(dir / "fight.png");
    // In the stage's colours, not the grey of a game-over countdown: most of it ground.
    EXPECT_LT(colours.spritePixels(fight, 0, 0, 256, 200), 256 * 200 / 2) << "the fight in pelk.pal's colours";
    const int fighting = colours.spritePixels(fight, 80, 24, 180, 110);
    EXPECT_GT(fighting, 4000) << "the boss in the fight";
    EXPECT_LT(colours.spritePixels(shot(dir / "tally.png"), 80, 24, 180, 110), fighting / 8)
        << "a boss after the death";

    // What the HUD showed.
    HudReader hud;
    RgbImage learnt[2] = {shot(dir / "learn0.png"), shot(dir / "learn1.png")};
    ASSERT_TRUE(hud.learn(learnt[0], learnt[1], kHandedIn));
    int32_t credits = kCreditsIn;
    int64_t lastScore[2] = {kHandedIn.score[0], kHandedIn.score[1]};
    int continues = 0;
    for (const int ms : bombPresses()) {
      if (ms / 1000.0 >= death) break;
      ASSERT_LT(ms, 60000);
      const HudValues seen = hud.read(shot(dir / ("press" + std::to_string(ms) + ".png")));
      for (int p = 0; p < 2; ++p) {
        if (seen.present[p]) lastScore[p] = seen.score[p];
        if (!seen.present[p] && credits > 0) {
          --credits;
          ++continues;
        }
      }
    }
    const HudValues end = hud.read(shot(dir / "end.png"));
    for (int p = 0; p < 2; ++p)
      if (end.present[p]) lastScore[p] = end.score[p];

    const std::vector<uint8_t> handover = readBytes(dir / "$$i.$$$");
    ASSERT_EQ(handover.size(), 29u);
    EXPECT_EQ(handover[28], 0x35);
    EXPECT_EQ(wordAt(handover, 0), credits) << "credits: " << continues << " continues";
    for (int p = 0; p < 2; ++p) {
      SCOPED_TRACE("player " + std::to_string(p + 1));
      EXPECT_EQ(wordAt(handover, 1 + 3 * p), end.lives[p]) << "lives";
      EXPECT_EQ(wordAt(handover, 2 + 3 * p), end.bombs[p]) << "bombs";
      EXPECT_EQ(wordAt(handover, 3 + 3 * p), lastScore[p]) << "score";
      EXPECT_GT(lastScore[p], kHandedIn.score[p]) << "scored on the hull";
    }
    // Each ship's file: the ship and the look it came with; its weapons as its pick-ups and
    // losses left them, each inside its range.
    for (int p = 0; p < 2; ++p) {
      const std::vector<uint8_t> ship = readBytes(dir / (p == 0 ? "$$1.$$$" : "$$2.$$$"));
      ASSERT_EQ(ship.size(), 40u);
      EXPECT_EQ(wordAt(ship, 0), p + 1) << "ship type";
      EXPECT_EQ(wordAt(ship, 9), p) << "look";
      const int lowest[8] = {p == 0 ? 5 : 0, 0, 0, 0, 1, 1, 1, 0};
      const int highest[8] = {p == 0 ? 13 : 5, 4, 1, 2, 3, 4, 3, 2};
      for (int w = 1; w <= 8; ++w) {
        EXPECT_GE(wordAt(ship, w), lowest[w - 1]) << "word " << w;
        EXPECT_LE(wordAt(ship, w), highest[w - 1]) << "word " << w;
      }
    }

    // The fight, kept for a reviewer beside the other pictures of the build.
    if (!realScript) continue;
    ASSERT_TRUE(fs::exists(dir / "fight.png"));
    fs::create_directories(PELK_ART_DIR);
    fs::copy_file(dir / "fight.png", fs::path(PELK_ART_DIR) / "sortie5-boss-fight.png",
                  fs::copy_options::overwrite_existing);
  }
}

}  // namespace
