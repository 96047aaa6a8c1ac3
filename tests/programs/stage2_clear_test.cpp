// The whole of stage 2 as a player flies it: the warp, the scripted waves, the boss, its death,
// the tally, the fly-out and the hand-over files the next stage reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "tests/programs/golden_trace.h"
#include "tests/programs/run_program.h"
#include "tests/programs/whole_stage_run.h"

namespace fs = std::filesystem;

namespace {

// The sound starts of one presented frame: what each voice started, in order.
struct FrameSounds {
  std::vector<std::pair<int, std::string>> starts;  // voice, "period … length …"
};

std::vector<FrameSounds> soundsByFrame(const std::string& trace) {
  std::vector<FrameSounds> frames(1);
  std::istringstream lines(trace);
  const std::regex sound(R"(^[0-9.]+ sound voice ([0-9]) (.*)$)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (line.find(" frame ") != std::string::npos)
      frames.emplace_back();
    else if (std::regex_match(line, m, sound))
      frames.back().starts.emplace_back(std::stoi(m[1]), m[2]);
  }
  return frames;
}

TEST(Sortie2WholeStage, TheBossDiesAndTheClearedStageHandsOverToTheNext) {
  const fs::path dir = freshDirectory();
  prepareWholeStage(dir, PELK_ARCHIVE, {{.at = 262.0, .what = "screenshot fight.png"}});
  const ProgramRun run = runProgram(shellWord(SORTIE2) + " 15 200 127 ./",
                                    {{"PELK_HOST", "headless"},
                                     {"PELK_TRACE", "trace.txt"},
                                     {"PELK_INPUT", "input.txt"},
                                     {"PELK_RUN_LIMIT", std::to_string(kWholeStageRunLimit)}},
                                    dir);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string trace = readText(dir / "trace.txt");
  // The guard of every change to the shared layers: the same frames, sounds and files as before.
  expectGoldenTrace("stage2_whole_stage", trace);

  // The core's death: one frame with ten starts of the same sound on voice 4; later the fly-out's whoosh on voices 5, 6
  // and 7 at once.
  const std::vector<FrameSounds> frames = soundsByFrame(trace);
  size_t death = 0, flyOut = 0;
  for (size_t f = 0; f < frames.size(); ++f) {
    std::vector<std::string> onFour;
    for (const auto& [voice, sample] : frames[f].starts)
      if (voice == 4) onFour.push_back(sample);
    // A bomb's blast or a hit may share voice 4 in that frame; the death is ten of one sound.
    size_t most = 0;
    for (const std::string& sample : onFour)
      most = std::max(most, static_cast<size_t>(std::count(onFour.begin(), onFour.end(), sample)));
    if (death == 0 && most >= 10) {
      death = f;
      EXPECT_EQ(most, 10U);
    }
    const auto& s = frames[f].starts;
    if (death != 0 && flyOut == 0 && s.size() >= 3 && s[0].first == 5 && s[1].first == 6 && s[2].first == 7 &&
        s[0].second == s[1].second && s[1].second == s[2].second)
      flyOut = f;
  }
  ASSERT_NE(death, 0U) << "the boss never died";
  EXPECT_GT(flyOut, death);

  // Then the ships' files, and the game's last, ending in the stage's digit.
  const size_t ship1 = trace.find("file written ./$$1.$$$");
  const size_t game = trace.find("file written ./$$i.$$$");
  ASSERT_NE(ship1, std::string::npos);
  ASSERT_NE(game, std::string::npos);
  EXPECT_LT(ship1, game);
  EXPECT_LT(trace.find("file written ./$$2.$$$"), game);
  EXPECT_EQ(trace.find("file written", game + 1), std::string::npos);
  const std::string handover = readText(dir / "$$i.$$$");
  ASSERT_EQ(handover.size(), 29U);
  EXPECT_EQ(handover.back(), '2');

  // The fight, kept for a reviewer beside the other pictures of the build.
  ASSERT_TRUE(fs::exists(dir / "fight.png"));
  fs::create_directories(PELK_ART_DIR);
  fs::copy_file(dir / "fight.png", fs::path(PELK_ART_DIR) / "sortie2-boss-fight.png",
                fs::copy_options::overwrite_existing);
}

}  // namespace
