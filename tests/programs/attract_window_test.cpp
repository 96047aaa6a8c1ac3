// The title in a window under Xvfb: the logo at both ends of its swing over the attract stage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/title_token.h"
#include "tests/programs/png_read.h"
#include "tests/programs/run_program.h"
#include "tests/programs/steady_window.h"

namespace {

// The logo over the attract stage, in a window: far off (its smallest beads, by the centre under
// the menu) and near (its largest, spread over the screen), and the attract enemies with their
// shadows, each picture the headless run's at the same time. The pictures stay in the build's
// art folder for a reviewer.
TEST(OpenerWindow, ShowsTheLogoNearAndFarOverTheEnemies) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  const auto dir = freshDirectory();
  std::filesystem::create_symlink(PELK_ARCHIVE, dir / "tavrel.res");
  std::string config = std::string("\x00\x00", 2) + std::string(98, '\0');
  config[34] = 15;  // frame delay
  config[38] = 127;
  config[42] = static_cast<char>(200);
  std::ofstream(dir / "pelk.cfg", std::ios::binary) << config;
  // 15 ticks a frame from the first screen at 0.6 s: the logo is farthest in frame 186 and
  // nearest in frame 411; the attract stage is well under way by frame 1100.
  const SteadyRuns runs = runHeadlessAndSteadyWindow(
      shellWord(OPENER) + " " + kTitleToken + " ./",
      {{"PELK_SCREENSHOTS", "5.57:title-logo-far.png,11.58:title-logo-near.png,30:title-attract.png"},
       {"PELK_RUN_LIMIT", "31"}},
      dir);
  ASSERT_EQ(runs.headless.status, 91) << runs.headless.output;
  expectWindowShowsHeadless(runs, {"title-logo-far.png", "title-logo-near.png", "title-attract.png"});
  // The beads are steel rings with a sky glint: bluish, never grey like the greyed stage, and
  // never the highlight's pure blue. Near, they are larger and spread over the screen below the
  // picture: open rings, fewer than the menu's letters would hide behind, they still cover at
  // least twice what they cover far.
  const auto beadPixels = [](const RgbImage& shot) {
    int n = 0;
    for (int y = shot.height * 90 / 200; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        const uint32_t p = shot.rgb[static_cast<size_t>(y * shot.width + x)];
        const int r = static_cast<int>(p >> 16 & 255), b = static_cast<int>(p & 255);
        n += r > 30 && b > r + 12;
      }
    return n;
  };
  RgbImage far, near;
  ASSERT_TRUE(readPng((runs.windowDir / "title-logo-far.png").string(), far)) << runs.window.output;
  ASSERT_TRUE(readPng((runs.windowDir / "title-logo-near.png").string(), near));
  EXPECT_GT(beadPixels(near), 2 * beadPixels(far));
  std::filesystem::create_directories(PELK_ART_DIR);
  for (const char* name : {"title-logo-far.png", "title-logo-near.png", "title-attract.png"})
    std::filesystem::copy_file(runs.windowDir / name, std::filesystem::path(PELK_ART_DIR) / name,
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
