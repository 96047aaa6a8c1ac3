// A setup screen drawn with the UI kit in mode 12h, as the headless host and the window show it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/programs/png_read.h"
#include "tests/programs/run_program.h"

namespace {

const std::string kDemo = KIT_DEMO;

TEST(KitDemo, ShowsMode12hAt640By480AndGoesBackToText) {
  const auto dir = freshDirectory();
  const ProgramRun run = runProgram(
      kDemo, {{"PELK_HOST", "headless"}, {"PELK_TRACE", "trace.txt"}, {"PELK_SCREENSHOTS", "1:kit.png"}}, dir);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string trace = readText(dir / "trace.txt");
  for (const char* line : {" mode 12h\n", "frame 640x480 ", "screenshot kit.png ", " mode 03h\n", "end status 0\n"})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
  EXPECT_LT(trace.find(" mode 12h\n"), trace.find(" mode 03h\n"));

  RgbImage shot;
  ASSERT_TRUE(readPng((dir / "kit.png").string(), shot));
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  const auto at = [&](int x, int y) { return shot.rgb[static_cast<size_t>(y * 640 + x)]; };
  EXPECT_EQ(at(5, 5), 0x5555FFu);      // the screen, light blue
  EXPECT_EQ(at(300, 150), 0x0000AAu);  // the status panel, blue
  EXPECT_EQ(at(400, 350), 0xAAAAAAu);  // the window, light grey
}

TEST(KitDemoWindow, ShowsTheScreenAt640By480InAnSdlWindow) {
  if (!PELK_HAVE_SDL_HOST) GTEST_SKIP() << "built without SDL";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const auto dir = freshDirectory();
  const ProgramRun run = runProgram(
      "xvfb-run -a -s '-screen 0 1280x1024x24' " + kDemo,
      {{"PELK_HOST", "sdl"}, {"PELK_SCREENSHOTS", "1:window.png"}, {"LSAN_OPTIONS", "suppressions=" LSAN_SUPPRESSIONS}},
      dir);
  ASSERT_EQ(run.status, 0) << run.output;
  RgbImage shot;
  ASSERT_TRUE(readPng((dir / "window.png").string(), shot)) << run.output;
  // Square pixels at a whole scale: a 4:3 window, a multiple of 640 wide.
  EXPECT_EQ(shot.width % 640, 0) << shot.width;
  EXPECT_EQ(shot.width * 3, shot.height * 4) << shot.width << "x" << shot.height;
  const int scale = shot.width / 640;
  EXPECT_EQ(shot.rgb[static_cast<size_t>(5 * scale * shot.width + 5 * scale)], 0x5555FFu);
}

}  // namespace
