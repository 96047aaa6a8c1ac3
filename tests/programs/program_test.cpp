// The fade demo on the stand-in PC, as a user (or the next program) would see it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "pc/vga.h"
#include "tests/programs/fade_demo_picture.h"
#include "tests/programs/png_read.h"
#include "tests/programs/run_program.h"

namespace {

const std::string kDemo = shellWord(FADE_DEMO);

// Runs the demo headless with a trace in dir; screenshots, when given, goes into PELK_SCREENSHOTS
// (as in "1.4:faded-in.png") and is left unset otherwise.
ProgramRun runHeadless(const std::filesystem::path& dir, const std::string& screenshots = "") {
  std::map<std::string, std::string> settings = {{"PELK_HOST", "headless"}, {"PELK_TRACE", "trace.txt"}};
  if (!screenshots.empty()) settings["PELK_SCREENSHOTS"] = screenshots;
  return runProgram(kDemo, settings, dir);
}

TEST(FadeDemo, FadesInToThePictureThroughTheTargetPalette) {
  const auto dir = freshDirectory();
  const ProgramRun run = runHeadless(dir, "1.4:faded-in.png");
  ASSERT_EQ(run.status, 0) << run.output;

  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.output, m, std::regex("fade-in ticks (\\d+)"))) << run.output;
  // 561.5 ticks a second is 1193182 / 2125, the timer divisor the trace is checked for below, so
  // 320 ticks, for example, is about 0.57 s.
  const double seconds = std::stoi(m[1]) / 561.5;
  EXPECT_GE(seconds, 0.5);
  EXPECT_LE(seconds, 0.65);

  RgbImage shot;
  ASSERT_TRUE(readPng((dir / "faded-in.png").string(), shot));
  ASSERT_EQ(shot.width, fade_demo::kWidth);
  ASSERT_EQ(shot.height, fade_demo::kHeight);
  uint8_t colours[768];
  fade_demo::targetPalette(colours);
  // Counts mismatches instead of stopping at the first, comparing each pixel with its target
  // palette colour widened to 8 bits, so any pixel not fully faded in shows.
  int wrong = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const uint8_t* c = colours + fade_demo::pixel(x, y) * 3;
      const uint32_t expected =
          (uint32_t{pc::dacTo8(c[0])} << 16) | (uint32_t{pc::dacTo8(c[1])} << 8) | pc::dacTo8(c[2]);
      wrong += shot.rgb[static_cast<size_t>(y * shot.width + x)] != expected;
    }
  }
  EXPECT_EQ(wrong, 0);

  const std::string trace = readText(dir / "trace.txt");
  for (const char* line : {"tick timer installed", " mode 13h\n", " mode 03h\n", "timer divisor 2125", "frame 256x200 ",
                           "screenshot faded-in.png ", "end status 0\n"})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
}

TEST(FadeDemo, TwoRunsGiveIdenticalTraces) {
  const auto first = freshDirectory();
  // A sibling directory rather than a child of first, so each run writes its own trace.txt; it
  // must be created here, unlike first.
  const auto second = first.string() + "-again";
  std::filesystem::create_directories(second);
  ASSERT_EQ(runHeadless(first, "2:a.png").status, 0);
  ASSERT_EQ(runHeadless(second, "2:a.png").status, 0);
  const std::string trace = readText(first / "trace.txt");
  // Keeps the equality below from passing on two empty or near-empty traces.
  EXPECT_GT(trace.size(), 1000u);
  EXPECT_EQ(trace, readText(std::filesystem::path(second) / "trace.txt"));
}

TEST(FadeDemo, RunLimitEndsTheProgramWithItsOwnStatus) {
  const auto dir = freshDirectory();
  const ProgramRun run =
      runProgram(kDemo, {{"PELK_HOST", "headless"}, {"PELK_RUN_LIMIT", "0.5"}, {"PELK_TRACE", "t.txt"}}, dir);
  // Half a second is within the fade-in measured above, so the run limit stops the demo before its
  // own end.
  EXPECT_EQ(run.status, 91);
  EXPECT_NE(readText(dir / "t.txt").find("end status 91"), std::string::npos);
}

TEST(FadeDemo, BadHostOptionIsRefusedWithItsName) {
  const auto dir = freshDirectory();
  const ProgramRun run = runProgram(kDemo, {{"PELK_HOST", "headless"}, {"PELK_SCALE", "huge"}}, dir);
  // An unreadable PELK_SCALE value ends with 92, a status apart from the run limit's 91, and the
  // output names the rejected option.
  EXPECT_EQ(run.status, 92);
  EXPECT_NE(run.output.find("PELK_SCALE"), std::string::npos) << run.output;
}

}  // namespace
