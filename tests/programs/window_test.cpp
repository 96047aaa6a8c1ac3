// The real window under a virtual X server, one of each test's own. The tests run one at a time:
// they measure real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/title_token.h"
#include "tests/programs/fade_demo_picture.h"
#include "tests/programs/key_walk.h"
#include "tests/programs/png_read.h"
#include "tests/programs/run_program.h"
#include "tests/programs/stage5_colours.h"
#include "tests/programs/stage_folder.h"
#include "tests/programs/steady_window.h"
#include "tests/programs/virtual_display.h"

namespace {

const std::string kDemo = shellWord(FADE_DEMO);
const std::string kKitDemo = shellWord(KIT_DEMO);
const std::string kInputDemo = shellWord(INPUT_DEMO);
const std::string kSortie2 = shellWord(SORTIE2);
const std::string kSortie5 = shellWord(SORTIE5);
const std::string kSortie6 = shellWord(SORTIE6);

// A picture kept in the build's art folder under `name`, for a reviewer to look at.
void keepForReview(const std::filesystem::path& picture, const std::string& name) {
  std::filesystem::create_directories(PELK_ART_DIR);
  std::filesystem::copy_file(picture, std::filesystem::path(PELK_ART_DIR) / name,
                             std::filesystem::copy_options::overwrite_existing);
}

// The intro banner's gold letters in `shot`, over the middle of the screen's upper half (the
// HUD's digits are gold too, but higher up); -1 when there is no such picture.
int bannerGold(const std::filesystem::path& shot) {
  RgbImage banner;
  if (!readPng(shot.string(), banner)) return -1;
  int n = 0;
  for (int y = banner.height * 60 / 200; y < banner.height * 82 / 200; ++y)
    for (int x = banner.width * 69 / 256; x < banner.width * 169 / 256; ++x) {
      const uint32_t p = banner.rgb[static_cast<size_t>(y * banner.width + x)];
      const int red = static_cast<int>(p >> 16 & 255), green = static_cast<int>(p >> 8 & 255);
      n += red > static_cast<int>(p & 255) + 120 && green > 120;
    }
  return n;
}

// The screenshot that catches the intro banner, which holds from about 1.2 to 2.3 s after
// power-on.
const char* const kBannerShot = "1.8:banner.png";

// A folder with the archive, pelk.cfg for a sound card and digitised music, and one player with
// `lives` lives and 3 credits.
std::filesystem::path windowGameFolder(char lives = 3) {
  const auto dir = freshDirectory();
  std::filesystem::create_symlink(PELK_ARCHIVE, dir / "tavrel.res");
  const auto write = [&dir](const char* name, std::string bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  write("pelk.cfg", std::string("\x01\x01", 2) + std::string(98, '\0'));
  write("$$i.$$$", std::string("\x03\0\0\0", 4) + std::string(1, lives) + std::string(3, '\0') + std::string(20, '\0'));
  write("$$1.$$$", std::string(40, '\0'));
  return dir;
}

// Stage 2 in the real window: the intro's banner, then the stage scrolling under the stars; the
// window shows what the headless run shows at the same times.
TEST(Sortie2Window, ShowsTheIntroBannerAndTheScrollingStage) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  const auto dir = windowGameFolder();
  const SteadyRuns runs = runHeadlessAndSteadyWindow(
      kSortie2 + " 15 200 127 ./",
      {{"PELK_SCREENSHOTS", std::string(kBannerShot) + ",9:stage-a.png,9.5:stage-b.png"}, {"PELK_RUN_LIMIT", "10"}},
      dir);
  ASSERT_EQ(runs.headless.status, 91) << runs.headless.output;
  expectWindowShowsHeadless(runs, {"banner.png", "stage-a.png", "stage-b.png"});
  RgbImage a, b;
  ASSERT_TRUE(readPng((runs.windowDir / "stage-a.png").string(), a)) << runs.window.output;
  ASSERT_TRUE(readPng((runs.windowDir / "stage-b.png").string(), b));
  // The banner's gold letters where it holds.
  EXPECT_GT(bannerGold(runs.windowDir / "banner.png"), 200);
  // The map moves on between the two shots of the stage.
  EXPECT_NE(a.rgb, b.rgb);
  int lit = 0;
  for (uint32_t p : a.rgb) lit += p != 0;
  EXPECT_GT(lit, static_cast<int>(a.rgb.size() / 2));
}

// Stage 5 in the real window: the banner and the ships, each with its shadow on the frozen
// ground, as the headless run shows them. The pictures go to the build's art folder for a
// reviewer (stage5-window-*.png).
TEST(Sortie5Window, ShowsTheBannerAndTheShipsOverTheirShadows) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  const auto dir = windowGameFolder();
  const auto write = [&dir](const char* name, std::string bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  // Two players on the keyboard with the setup program's keys, 3 lives each.
  write("pelk.cfg",
        std::string("\x01\x01\x00\x00\x20\x02\x07\x01\x48\x50\x4b\x4d\x38\x1d\x17\x25\x24\x26\x2d\x2c", 20) +
            std::string(80, '\0'));
  write("$$i.$$$",
        std::string("\x03\0\0\0\x03\0\0\0\x02\0\0\0\0\0\0\0\x03\0\0\0\x02\0\0\0", 24) + std::string(4, '\0'));
  write("$$1.$$$", std::string("\x01\0\0\0", 4) + std::string(36, '\0'));
  write("$$2.$$$", std::string("\x02\0\0\0", 4) + std::string(32, '\0') + std::string("\x01\0\0\0", 4));
  const SteadyRuns runs = runHeadlessAndSteadyWindow(
      kSortie5 + " 15 200 127 ./",
      {{"PELK_SCREENSHOTS", std::string(kBannerShot) + ",7:ships.png"}, {"PELK_RUN_LIMIT", "8"}}, dir);
  ASSERT_EQ(runs.headless.status, 91) << runs.headless.output;
  expectWindowShowsHeadless(runs, {"banner.png", "ships.png"});
  EXPECT_GT(bannerGold(runs.windowDir / "banner.png"), 200);
  RgbImage ships;
  ASSERT_TRUE(readPng((runs.windowDir / "ships.png").string(), ships)) << runs.window.output;
  int lit = 0;
  for (uint32_t p : ships.rgb) lit += p != 0;
  EXPECT_GT(lit, static_cast<int>(ships.rgb.size() / 2));
  keepForReview(runs.windowDir / "banner.png", "stage5-window-banner.png");
  keepForReview(runs.windowDir / "ships.png", "stage5-window-ships.png");
}

// The playfield under the HUD's rows, in a window picture of the game's own 256 × 200 pixels.
constexpr int kPlayTop = 24;
constexpr int kPlayBottom = 184;

uint32_t at(const RgbImage& image, int x, int y) { return image.rgb[static_cast<size_t>(y * image.width + x)]; }

// How many lines the ground moved down from picture `a` to `b` (every second pixel compared),
// and the share of the compared pixels that then agree.
std::pair<int, double> groundShift(const RgbImage& a, const RgbImage& b, int most) {
  std::pair<int, double> best{-1, 0.0};
  for (int s = 0; s <= most; ++s) {
    int same = 0, all = 0;
    for (int y = kPlayTop + s; y < kPlayBottom; y += 2)
      for (int x = 0; x < a.width; x += 2) {
        ++all;
        same += at(a, x, y - s) == at(b, x, y);
      }
    if (all > 0 && static_cast<double>(same) / all > best.second) best = {s, static_cast<double>(same) / all};
  }
  return best;
}

// A shadow in picture `b` as the ground moved on by `shift` lines since picture `a`: the
// densest patch of ground pixels now two entries darker than they were, and under it to the
// right, 30 pixels each way, the one that casts it. The patch's pixels; 0 when nothing above
// and left of it is a sprite.
int castShadow(const Stage5Colours& colours, const RgbImage& a, const RgbImage& b, int shift) {
  std::vector<std::pair<int, int>> dark;
  int cells[256 / 16][200 / 16] = {};
  for (int y = kPlayTop + shift; y < kPlayBottom; ++y)
    for (int x = 0; x < b.width; ++x)
      if (colours.darkened(at(a, x, y - shift), at(b, x, y))) {
        dark.emplace_back(x, y);
        ++cells[x / 16][y / 16];
      }
  int cx = 0, cy = 0;
  for (int i = 0; i < 256 / 16; ++i)
    for (int j = 0; j < 200 / 16; ++j)
      if (cells[i][j] > cells[cx][cy]) {
        cx = i;
        cy = j;
      }
  // The patch: the darkened pixels near the densest cell, and their middle.
  long n = 0, sumX = 0, sumY = 0;
  for (const auto& [x, y] : dark)
    if (std::abs(x - (cx * 16 + 8)) <= 20 && std::abs(y - (cy * 16 + 8)) <= 20) {
      ++n;
      sumX += x;
      sumY += y;
    }
  if (n == 0) return 0;
  const int midX = static_cast<int>(sumX / n) - 30, midY = static_cast<int>(sumY / n) - 30;
  const int caster = colours.spritePixels(b, midX - 12, midY - 12, midX + 13, midY + 13);
  return caster >= 40 ? static_cast<int>(n) : 0;
}

// Stage 5 in the real window at the game's own size, one player with lives to outlast every
// wave and the boss, nobody steering or firing, a frame period of one tick. In the level's
// first waves, pictures a twentieth of a second apart: in one pair, with the ground moved on
// between them, a flyer with its shadow (ground two entries darker, 30 pixels down and right of
// it). From progress 7500 (about 13.5 s) the ground stands: in two pictures half a second apart
// the hover boss fills the upper half and every ground pixel but a few that shots and shadows
// cross is the same. Every picture is the headless run's. The pictures go to the build's art
// folder for a reviewer.
TEST(Sortie5Window, ShowsFlyersOverTheirShadowsAndTheBossOverTheStillGround) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  const auto dir = windowGameFolder(99);
  const Stage5Colours colours(archiveEntry(dir, "pelk.pal"));
  constexpr int kWaveShots = 120, kBossShots = 20;
  const auto name = [](const char* kind, int i) { return std::string(kind) + std::to_string(i) + ".png"; };
  std::string shots;
  for (int i = 0; i < kWaveShots; ++i) shots += std::to_string(2.0 + 0.05 * i) + ":" + name("wave", i) + ",";
  for (int i = 0; i < kBossShots; ++i) shots += std::to_string(15.0 + 0.5 * i) + ":" + name("boss", i) + ",";
  shots.pop_back();
  const SteadyRuns runs = runHeadlessAndSteadyWindow(
      kSortie5 + " 1 200 127 ./",
      {{"PELK_SCALE", "1"}, {"PELK_ASPECT", "0"}, {"PELK_SCREENSHOTS", shots}, {"PELK_RUN_LIMIT", "25"}}, dir);
  ASSERT_EQ(runs.headless.status, 91) << runs.headless.output;
  std::vector<std::string> files;
  for (int i = 0; i < kWaveShots; ++i) files.push_back(name("wave", i));
  for (int i = 0; i < kBossShots; ++i) files.push_back(name("boss", i));
  expectWindowShowsHeadless(runs, files);
  const auto& shown = runs.windowDir;
  const auto picture = [&shown](const std::string& file, RgbImage& image) {
    return readPng((shown / file).string(), image) && image.width == 256 && image.height == 200;
  };

  int mostShadow = 0, shadowShot = -1;
  RgbImage before, after;
  bool havePrevious = picture(name("wave", 0), before);
  for (int i = 1; i < kWaveShots; ++i, before = after) {
    const bool have = picture(name("wave", i), after);
    if (have && havePrevious) {
      // The ground has moved on (it scrolls a line a frame): by less than the playfield.
      const auto [shift, agreeing] = groundShift(before, after, 120);
      if (shift >= 4 && agreeing > 0.6)
        if (const int shadow = castShadow(colours, before, after, shift); shadow > mostShadow) {
          mostShadow = shadow;
          shadowShot = i;
        }
    }
    havePrevious = have;
  }
  EXPECT_GE(mostShadow, 60) << "a flyer's shadow in the first waves";
  if (shadowShot >= 0) keepForReview(shown / name("wave", shadowShot), "stage5-window-shadows.png");

  int stillPair = -1;
  double stillest = 0;
  for (int i = 1; i < kBossShots; ++i) {
    RgbImage c, d;
    if (!picture(name("boss", i - 1), c) || !picture(name("boss", i), d)) continue;
    // The boss's parts over the upper half, the ships far below it.
    const auto boss = [&colours](const RgbImage& image) { return colours.spritePixels(image, 0, kPlayTop, 256, 110); };
    int ground = 0, same = 0;
    for (int y = kPlayTop; y < kPlayBottom; ++y)
      for (int x = 0; x < c.width; ++x)
        if (colours.isGround(at(c, x, y)) && colours.isGround(at(d, x, y))) {
          ++ground;
          same += at(c, x, y) == at(d, x, y);
        }
    const double still = ground > 0 ? static_cast<double>(same) / ground : 0;
    if (boss(c) >= 6000 && boss(d) >= 6000 && still > stillest) {
      stillest = still;
      stillPair = i;
    }
  }
  EXPECT_GT(stillest, 0.97) << "the boss over the ground standing still";
  if (stillPair >= 0) keepForReview(shown / name("boss", stillPair), "stage5-window-boss.png");
}

// The mid-boss's lilac hull: blue well above green, red above it too.
int lilacPixels(const RgbImage& shot) {
  int n = 0;
  for (uint32_t p : shot.rgb) {
    const int red = static_cast<int>(p >> 16 & 255), green = static_cast<int>(p >> 8 & 255),
              blue = static_cast<int>(p & 255);
    n += blue > green + 60 && red > green + 30;
  }
  return n;
}

// Stage 6 in the real window: the banner over both layers and the first waves of aimed shooters
// swooping in; then, at a frame period of one tick, nobody firing and no script (no flyer in the
// mid-boss's colours beside it), the mid-boss coming in under the upper layer at 6500 (about
// 12 s) and standing in the hold at 7650 (from about 14 s) for good; every picture the headless
// run's. The pictures go to the build's art folder for a reviewer.
TEST(Sortie6Window, ShowsTheBannerTheMidBossComingInAndTheBossInItsHold) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  auto dir = windowGameFolder();
  // The first aimed shooters come due as the loop starts and swoop through the view in turn.
  std::string waveShots = kBannerShot;
  std::vector<std::string> files = {"banner.png"};
  for (int i = 0; i < 8; ++i) {
    files.push_back("wave" + std::to_string(i) + ".png");
    waveShots += "," + std::to_string(5.5 + i * 0.5) + ":" + files.back();
  }
  SteadyRuns runs = runHeadlessAndSteadyWindow(kSortie6 + " 15 200 127 ./",
                                               {{"PELK_SCREENSHOTS", waveShots}, {"PELK_RUN_LIMIT", "10"}}, dir);
  ASSERT_EQ(runs.headless.status, 91) << runs.headless.output;
  expectWindowShowsHeadless(runs, files);
  EXPECT_GT(bannerGold(runs.windowDir / "banner.png"), 200);
  keepForReview(runs.windowDir / "banner.png", "sortie6-banner.png");
  // The shooters' violet hulls, in the picture that shows the most of them.
  int wave = -1, most = 0;
  for (int i = 0; i < 8; ++i) {
    RgbImage shot;
    if (!readPng((runs.windowDir / ("wave" + std::to_string(i) + ".png")).string(), shot)) continue;
    if (const int n = lilacPixels(shot); n > most) {
      most = n;
      wave = i;
    }
  }
  EXPECT_GT(most, 100) << "an aimed shooter of the first waves in view";
  if (wave >= 0) keepForReview(runs.windowDir / ("wave" + std::to_string(wave) + ".png"), "sortie6-first-waves.png");

  // The mid-boss's orbs find a ship that stands still: lives enough to outlast the hold, or the
  // game-over fade would tint the picture.
  dir = windowGameFolder(99);
  useArchive(dir, kEmptyStage6Script);
  // It comes into view within a few tenths of a second, so the shots are a tenth apart.
  constexpr int kEntryShots = 28;
  std::string shots;
  files.clear();
  for (int i = 0; i < kEntryShots; ++i) {
    files.push_back("enter" + std::to_string(i) + ".png");
    shots += std::to_string(12.0 + 0.1 * i) + ":" + files.back() + ",";
  }
  files.push_back("hold.png");
  shots += "17:hold.png";
  runs = runHeadlessAndSteadyWindow(kSortie6 + " 1 200 127 ./", {{"PELK_SCREENSHOTS", shots}, {"PELK_RUN_LIMIT", "18"}},
                                    dir);
  ASSERT_EQ(runs.headless.status, 91) << runs.headless.output;
  // A frame every tick: the picture changes between retraces all the time.
  expectWindowShowsHeadless(runs, files, false);
  dir = runs.windowDir;
  RgbImage hold;
  ASSERT_TRUE(readPng((dir / "hold.png").string(), hold)) << runs.window.output;
  const int whole = lilacPixels(hold);
  // The boss drifts in its hold, at times half under the HUD: a fortieth of the window is its
  // lilac hull with room to spare.
  EXPECT_GT(whole, static_cast<int>(hold.rgb.size() / 40)) << "the mid-boss stands in its hold";
  std::vector<int> inView(kEntryShots, 0);
  int peak = whole;
  for (int i = 0; i < kEntryShots; ++i) {
    RgbImage shot;
    if (readPng((dir / ("enter" + std::to_string(i) + ".png")).string(), shot)) inView[i] = lilacPixels(shot);
    peak = std::max(peak, inView[i]);
  }
  int entering = 0;
  int enteringShot = -1;
  for (int i = 0; i < kEntryShots; ++i)
    if (inView[i] > 0 && inView[i] < peak * 3 / 4 && inView[i] > entering) {
      entering = inView[i];
      enteringShot = i;
    }
  if (enteringShot >= 0)
    keepForReview(dir / ("enter" + std::to_string(enteringShot) + ".png"), "sortie6-mid-boss-enters.png");
  EXPECT_GT(entering, 0) << "the mid-boss part in view as it comes in";
  keepForReview(dir / "hold.png", "sortie6-hold.png");
}

const std::string kKey = shellWord(KEY_PROGRAM);
const std::string kCloseWindow = CLOSE_WINDOW;
const std::string kMusicDemo = shellWord(MUSIC_DEMO);

// The real window under a virtual X server: the demo's picture reaches it, scaled up, as the
// headless run shows it.
TEST(FadeDemoWindow, ShowsThePictureInAnSdlWindow) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  const SteadyRuns runs =
      runHeadlessAndSteadyWindow(kDemo + " 4500", {{"PELK_SCREENSHOTS", "4:window.png"}}, freshDirectory());
  ASSERT_EQ(runs.headless.status, 0) << runs.headless.output;
  expectWindowShowsHeadless(runs, {"window.png"});
  RgbImage shot;
  ASSERT_TRUE(readPng((runs.windowDir / "window.png").string(), shot)) << runs.window.output;
  EXPECT_GT(shot.width, fade_demo::kWidth) << "the screenshot must come from the scaled window";
  int lit = 0;
  for (uint32_t p : shot.rgb) lit += p != 0;
  EXPECT_GT(lit, static_cast<int>(shot.rgb.size() / 2));
}

struct FadeTiming {
  int ticks = 0;
  double pcSeconds = 0;
  double realSeconds = 0;
  double cpuSeconds = 0;
  long wakeUps = 0;
};

FadeTiming fadeTiming(const ProgramRun& run) {
  std::smatch m;
  FadeTiming f;
  if (std::regex_search(
          run.output, m,
          std::regex("fade-in ticks (\\d+), ([0-9.]+) s of the PC's time, ([0-9.]+) s real, ([0-9.]+) s of "
                     "CPU, (\\d+) wake-ups"))) {
    f = {std::stoi(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stol(m[5])};
  }
  return f;
}

// A whole-palette fade waits on the input status for every colour. In the window, paced
// steadily, it takes the ticks and the PC's time it takes headless, at every window size, and
// the host serves several of the timer's interrupts (561 a second) in one wake-up rather than
// waking for each. How long it takes in real time, and the processor time its waits cost, are
// the fade benchmark's figures (tests/bench/fade_window), which a busy machine changes.
TEST(FadeDemoWindow, AFadeTakesItsTimeAsHeadlessWithoutSpinning) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  const ProgramRun headless = runProgram(kDemo + " 10", {{"PELK_HOST", "headless"}}, freshDirectory());
  ASSERT_EQ(headless.status, 0) << headless.output;
  const FadeTiming designed = fadeTiming(headless);
  ASSERT_GT(designed.ticks, 0) << headless.output;
  for (const char* scale : {"1", "0"}) {  // the smallest window and the default, the largest that fits
    const ProgramRun run = runInWindow(
        kDemo + " 10", {{"PELK_HOST", "sdl"}, {"PELK_PACE", "steady"}, {"PELK_SCALE", scale}}, freshDirectory());
    ASSERT_EQ(run.status, 0) << run.output;
    const FadeTiming window = fadeTiming(run);
    ASSERT_GT(window.ticks, 0) << run.output;
    EXPECT_EQ(window.ticks, designed.ticks) << "scale " << scale;
    EXPECT_EQ(window.pcSeconds, designed.pcSeconds) << "scale " << scale;
    EXPECT_LT(window.wakeUps, window.ticks) << "scale " << scale << ": the host wakes for each interrupt";
  }
}

TEST(KitDemoWindow, ShowsTheScreenAt640By480InAnSdlWindow) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  // The setup screen is held for four seconds.
  const SteadyRuns runs =
      runHeadlessAndSteadyWindow(kKitDemo + " 73", {{"PELK_SCREENSHOTS", "2:window.png"}}, freshDirectory());
  ASSERT_EQ(runs.headless.status, 0) << runs.headless.output;
  expectWindowShowsHeadless(runs, {"window.png"});
  RgbImage shot;
  ASSERT_TRUE(readPng((runs.windowDir / "window.png").string(), shot)) << runs.window.output;
  // Square pixels at a whole scale: a 4:3 window, a multiple of 640 wide.
  EXPECT_EQ(shot.width % 640, 0) << shot.width;
  EXPECT_EQ(shot.width * 3, shot.height * 4) << shot.width << "x" << shot.height;
  const int scale = std::max(shot.width / 640, 1);
  EXPECT_EQ(shot.rgb[static_cast<size_t>(5 * scale * shot.width + 5 * scale)], 0x5555FFu)
      << "the setup screen's blue never reached the window";
}

// Keys typed into the real window by xdotool reach the BIOS and the game's handler as set-1
// codes, the arrows behind E0.
TEST(InputDemoWindow, KeysTypedIntoTheWindowArriveAsSetOneCodes) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const auto dir = freshDirectory();
  // Each key of the game's handler waits for the demo to show the one before, so that a slow
  // machine cannot move a key into the wrong reader.
  const std::string typing =
      "after() { until grep -q \"$1\" output.txt || ! kill -0 $demo 2>/dev/null; do sleep 0.05; done; }; "
      "xdotool search --sync --name Pelk windowfocus --sync; sleep 0.5; "
      "xdotool key Escape Up Down h Up; after '^joystick'; xdotool keydown p; after 'key 19 down 1'; "
      "xdotool keyup p; after 'key 19 down 0'; xdotool key Escape; after '^handler removed'; xdotool key a";
  const ProgramRun run =
      runInWindow("sh -c " + shellWord(kInputDemo + " window > output.txt & demo=$!; " + typing + "; wait"),
                  {{"PELK_HOST", "sdl"}}, dir);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string output = readText(dir / "output.txt");
  for (const char* line : {"before int16 011B\n", "before int16 4800\n", "before int16 5000\n", "console 104\n",
                           "console 0\nconsole 72\n", "key 19 down 1 pressed 1\n", "after int16 1E61\n"})
    EXPECT_NE(output.find(line), std::string::npos) << line << " in\n" << output << run.output;
}

// The headless walk of a new user, typed into the window: the same file, but for the joystick
// centre, which with no game controller reads 1024.
TEST(KeyWindow, TheNewUserWalkTypedIntoTheWindowSavesTheSameFile) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const auto dir = freshDirectory();
  const ProgramRun run =
      runInWindow("sh -c " + shellWord(kKey + " & key=$!; " + key_walk::xdotool(key_walk::newUser()) + "; wait $key"),
                  {{"PELK_HOST", "sdl"},
                   {"PELK_TRACE", "trace.txt"},
                   {"PELK_PROGRAM_PATH", "/opt/pelk/key"},
                   {"PELK_BLASTER", "240,5,3"},
                   {"BLASTER", "a220 i10 d1"}},
                  dir);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(readBytes(dir / "pelk.cfg"), key_walk::newUserFile(1024)) << run.output;
}

// The window's close button in the middle of a dialog: nothing saved, text mode, status 0.
TEST(KeyWindow, ClosingTheWindowLeavesLikeExit) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (kCloseWindow.empty()) GTEST_SKIP() << "built without Xlib";
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const auto dir = freshDirectory();
  const ProgramRun run = runInWindow(
      "sh -c " + shellWord(kKey + " & key=$!; " +
                           "xdotool search --sync --name Pelk windowfocus --sync; sleep 0.5; xdotool key Return; "
                           "sleep 0.5; " +
                           shellWord(kCloseWindow) + " Pelk; wait $key"),
      {{"PELK_HOST", "sdl"}, {"PELK_TRACE", "trace.txt"}}, dir);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "pelk.cfg"));
  const std::string trace = readText(dir / "trace.txt");
  for (const char* line : {"close requested\n", " mode 03h\n", "end status 0\n"})
    EXPECT_NE(trace.find(line), std::string::npos) << line << " in\n" << trace;
}

// The music as a player hears it: through the window host's audio device (SDL's disk driver
// here, which writes what it is given to a file in real time): the General MIDI song through
// FluidSynth, and the digitised song.
TEST(MusicDemoWindow, TheSongsAreHeardThroughTheAudioDevice) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  for (const char* devices : {"2 1", "1 1"}) {
    const auto dir = freshDirectory();
    std::filesystem::copy_file(PELK_ARCHIVE, dir / "tavrel.res");
    const ProgramRun run =
        runInWindow(kMusicDemo + " " + devices + " 4",
                    {{"PELK_HOST", "sdl"}, {"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "heard.raw"}}, dir);
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(dir / "heard.raw", std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last second written: 16-bit stereo at the default 44100 Hz.
    constexpr size_t kSecond = 44100 * 4;
    ASSERT_GT(raw.size(), 2 * kSecond) << devices << "\n" << run.output;
    double sum = 0;
    for (size_t i = raw.size() - kSecond; i + 1 < raw.size(); i += 2) {
      const auto sample = static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8));
      sum += static_cast<double>(sample) * sample;
    }
    EXPECT_GT(std::sqrt(sum / (kSecond / 2)), 300) << devices << ": silent\n" << run.output;
  }
}

}  // namespace

// The title in the real window: the coloured picture over the grey stage, the menu, then the
// options typed into it, and Exit leaving the choice 0 in pelk.cfg. The keys are typed when the
// pictures before them have been taken, so the menu's picture is the headless run's, and the
// options show in some of the pictures between Enter and Esc, however late the keys arrive.
TEST(OpenerWindow, ShowsTheMenuAndTheOptions) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const auto dir = freshDirectory();
  std::filesystem::create_symlink(PELK_ARCHIVE, dir / "tavrel.res");
  std::string config = std::string("\x01\x01", 2) + std::string(98, '\0');
  config[30] = 7;   // not a choice: the run must write its own
  config[34] = 15;  // frame delay
  config[38] = 127;
  config[42] = static_cast<char>(200);
  std::ofstream(dir / "pelk.cfg", std::ios::binary) << config;
  const std::string title = shellWord(OPENER) + " " + kTitleToken + " ./";
  // The menu as the headless run shows it.
  const SteadyRuns menuRuns =
      runHeadlessAndSteadyWindow(title, {{"PELK_SCREENSHOTS", "3:menu.png"}, {"PELK_RUN_LIMIT", "3.5"}}, dir);
  ASSERT_EQ(menuRuns.headless.status, 91) << menuRuns.headless.output;
  expectWindowShowsHeadless(menuRuns, {"menu.png"});

  // A picture every half second after the menu's; each key waits for the pictures before it.
  std::string shots = "3:menu.png";
  for (int i = 0; i < 50; ++i) shots += "," + std::to_string(3.5 + 0.5 * i) + ":options" + std::to_string(i) + ".png";
  const std::string typing =
      "shots() { ls options*.png 2>/dev/null | wc -l; }; "
      "after() { n=$(shots); until [ $(shots) -ge $((n + $1)) ] || ! kill -0 $title 2>/dev/null; do sleep 0.1; done; "
      "}; "
      "xdotool search --sync --name Pelk windowfocus --sync; "
      "until [ -e menu.png ] || ! kill -0 $title 2>/dev/null; do sleep 0.1; done; "
      "xdotool key Down Down Return; after 3; xdotool key Escape; after 2; xdotool key Down Return";
  const ProgramRun run = runInWindow(
      "sh -c " + shellWord(title + " & title=$!; " + typing + "; wait $title"),
      {{"PELK_HOST", "sdl"}, {"PELK_PACE", "steady"}, {"PELK_SCREENSHOTS", shots}, {"PELK_RUN_LIMIT", "30"}}, dir);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(readBytes(dir / "pelk.cfg")[30], 0);
  RgbImage menu;
  ASSERT_TRUE(readPng((dir / "menu.png").string(), menu)) << run.output;
  // Colour in the picture at the top, grey ground at the bottom edge.
  const auto coloured = [](uint32_t p) {
    const int r = static_cast<int>(p >> 16 & 255), g = static_cast<int>(p >> 8 & 255), b = static_cast<int>(p & 255);
    return std::max({r, g, b}) - std::min({r, g, b}) > 40;
  };
  int top = 0, bottom = 0;
  for (int y = 0; y < menu.height; ++y)
    for (int x = 0; x < menu.width; ++x) {
      const bool c = coloured(menu.rgb[static_cast<size_t>(y * menu.width + x)]);
      if (y > menu.height * 20 / 200 && y < menu.height * 70 / 200) top += c;
      if (y > menu.height * 192 / 200) bottom += c;
    }
  EXPECT_GT(top, menu.width * menu.height / 40);
  EXPECT_LT(bottom, menu.width / 10);
  // The menu's items are gold, the options' labels and bars steel: below the picture, one of
  // the later shots has lost the gold.
  const auto goldBelowPicture = [](const RgbImage& shot) {
    int n = 0;
    for (int y = shot.height * 95 / 200; y < shot.height * 185 / 200; ++y)
      for (int x = 0; x < shot.width; ++x) {
        const uint32_t p = shot.rgb[static_cast<size_t>(y * shot.width + x)];
        const int r = static_cast<int>(p >> 16 & 255), g = static_cast<int>(p >> 8 & 255),
                  b = static_cast<int>(p & 255);
        n += r > b + 80 && g > 100;
      }
    return n;
  };
  const int menuGold = goldBelowPicture(menu);
  EXPECT_GT(menuGold, menu.width * menu.height / 100);
  int leastGold = menuGold;
  for (int i = 0; i < 50; ++i) {
    RgbImage shot;
    if (readPng((dir / ("options" + std::to_string(i) + ".png")).string(), shot))
      leastGold = std::min(leastGold, goldBelowPicture(shot));
  }
  EXPECT_LT(leastGold, menuGold / 10);
}

// Alt+Enter in one program's window is saved in the fullscreen file, and the next program named
// the same file opens its window filling the screen.
TEST(FadeDemoWindow, AltEnterCarriesFullscreenToTheNextProgram) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const auto dir = freshDirectory();
  const std::string typing = "xdotool search --sync --name Pelk windowfocus --sync; sleep 0.5; xdotool key alt+Return";
  const ProgramRun run =
      runInWindow("sh -c " + shellWord(kDemo + " 2000 & " + typing + "; wait; PELK_SCREENSHOTS=1.5:next.png " + kDemo),
                  {{"PELK_HOST", "sdl"}, {"PELK_FULLSCREEN_FILE", (dir / "fullscreen").string()}}, dir);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(readText(dir / "fullscreen"), "fullscreen = 1\n");
  RgbImage next;
  ASSERT_TRUE(readPng((dir / "next.png").string(), next)) << run.output;
  EXPECT_EQ(next.width, 1280);
  EXPECT_EQ(next.height, 1024);
}
