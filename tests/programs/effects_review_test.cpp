// The effects review program, headless with a capture: every effect sounds at the moment it
// was started, in id order, with silence between, and the capture holds the whole run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

#include "tests/programs/run_program.h"

namespace {

TEST(EffectsReview, TheCaptureHoldsEveryEffectAtItsMoment) {
  const auto dir = freshDirectory();
  std::filesystem::copy_file(PELK_ARCHIVE, dir / "tavrel.res");
  const ProgramRun run =
      runProgram(shellWord(EFFECTS_REVIEW),
                 {{"PELK_HOST", "headless"}, {"PELK_AUDIO_CAPTURE", "review.wav"}, {"PELK_TRACE", "trace.txt"}}, dir);
  ASSERT_EQ(run.status, 0) << run.output;

  struct Effect {
    double at, lasts;
  };
  std::vector<Effect> effects;
  // Picks the id, start and length out of each printed line. Requiring each id to equal the count
  // so far proves the lines come in id order with none skipped.
  const std::regex line("(\\d+) +\\S+ +at ([0-9.]+) lasts ([0-9.]+)");
  for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), line); it != std::sregex_iterator(); ++it) {
    EXPECT_EQ(std::stoi((*it)[1]), static_cast<int>(effects.size()));
    effects.push_back({std::stod((*it)[2]), std::stod((*it)[3])});
  }
  ASSERT_EQ(effects.size(), 25u) << run.output;

  const std::string trace = readText(dir / "trace.txt");
  // The program plays every effect on voice 4, so 25 matches means each effect was started exactly
  // once.
  const std::regex started("sound voice 4 period 447 length \\d+");
  EXPECT_EQ(std::distance(std::sregex_iterator(trace.begin(), trace.end(), started), std::sregex_iterator()), 25);

  std::ifstream in(dir / "review.wav", std::ios::binary);
  const std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(wav.size(), 44u);
  // In the 44-byte WAV header the sample rate is stored little-endian from byte 24, and three
  // bytes cover every usual rate.
  const int rate = wav[24] | (wav[25] << 8) | (wav[26] << 16);
  // Each frame is four bytes; loudest reads only the first signed 16-bit sample of each frame, so
  // it measures one channel.
  const size_t frames = (wav.size() - 44) / 4;
  const auto loudest = [&](double from, double to) {
    int peak = 0;
    // The end of the range is clamped to the frames held, so a window running past the capture's
    // end is only shorter. At 44100 Hz, an effect at 1.2 s has its first 10 ms checked over frames
    // 52920 to 53361.
    for (auto f = static_cast<size_t>(from * rate); f < std::min(frames, static_cast<size_t>(to * rate)); ++f)
      peak = std::max(peak, std::abs(static_cast<int16_t>(wav[44 + 4 * f] | (wav[45 + 4 * f] << 8))));
    return peak;
  };
  for (size_t i = 0; i < effects.size(); ++i) {
    const Effect& e = effects[i];
    // Exact silence in the 50 ms before each start shows that the previous effect ended within its
    // gap and that nothing sounds early.
    EXPECT_EQ(loudest(e.at - 0.05, e.at), 0) << "before effect " << i;
    const bool swells = i == 21 || i == 24;  // the fly-out and the fly-by come from afar
    if (!swells) {
      EXPECT_GT(loudest(e.at, e.at + 0.01), 500) << "effect " << i << " does not start at once";
    }
    EXPECT_GT(loudest(e.at, e.at + e.lasts), 2000) << "effect " << i;
    EXPECT_LE(e.lasts, 3.0);
  }
  // The program also waits its 0.4 s gap after the last effect, so the capture should end that
  // long after the last printed end, to within 50 ms.
  EXPECT_NEAR(static_cast<double>(frames) / rate, effects.back().at + effects.back().lasts + 0.4, 0.05);
}

}  // namespace
