// A setup screen drawn with the UI kit in mode 12h, as the headless host and the window show it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/programs/png_read.h"
#include "tests/programs/run_program.h"

namespace {

const std::string kDemo = shellWord(KIT_DEMO);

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

}  // namespace
