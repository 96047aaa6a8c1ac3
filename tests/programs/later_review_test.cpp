// The later builds' review program: it plays its two scenes headless and leaves the filmstrip in
// the build's art folder, a row a scene, each frame of a row showing something new.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/programs/png_read.h"
#include "tests/programs/run_program.h"

namespace {

namespace fs = std::filesystem;

TEST(LaterReview, TheFilmstripShowsEachSceneMoving) {
  const auto dir = freshDirectory();
  fs::create_directories(PELK_ART_DIR);
  const std::string strip = (fs::path(PELK_ART_DIR) / "later-builds.png").string();
  const ProgramRun run = runProgram(shellWord(LATER_REVIEW) + " " + shellWord(PELK_DATA_BUILD_DIR "/stage2.til") + " " +
                                        shellWord(PELK_DATA_BUILD_DIR "/pelk2.pal") + " " + shellWord(strip),
                                    {{"PELK_HOST", "headless"}}, dir);
  ASSERT_EQ(run.status, 0) << run.output;
  RgbImage image;
  ASSERT_TRUE(readPng(strip, image));
  ASSERT_EQ(image.width, 8 * 320);
  ASSERT_EQ(image.height, 2 * 200);
  const auto frameDiffers = [&](int row, int a, int b) {
    for (int y = row * 200; y < row * 200 + 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (image.rgb[static_cast<size_t>(y * image.width + a * 320 + x)] !=
            image.rgb[static_cast<size_t>(y * image.width + b * 320 + x)])
          return true;
    return false;
  };
  for (int row = 0; row < 2; ++row)
    for (int k = 1; k < 8; ++k) EXPECT_TRUE(frameDiffers(row, k - 1, k)) << "row " << row << ", frame " << k;
}

// Wrong arguments or files: a message, no picture, no crash.
TEST(LaterReview, BadArgumentsAndFilesAreRefused) {
  const auto dir = freshDirectory();
  const ProgramRun none = runProgram(shellWord(LATER_REVIEW), {{"PELK_HOST", "headless"}}, dir);
  EXPECT_EQ(none.status, 2) << none.output;
  const ProgramRun missing =
      runProgram(shellWord(LATER_REVIEW) + " nothing.til nothing.pal out.png", {{"PELK_HOST", "headless"}}, dir);
  EXPECT_EQ(missing.status, 1) << missing.output;
  EXPECT_FALSE(fs::exists(dir / "out.png"));
}

}  // namespace
