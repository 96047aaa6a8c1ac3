// The title's attract stage run whole by opener headless, left alone to its end: the logo turning
// over the attract enemies and their shadows, every frame held against its golden record.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/title_token.h"
#include "tests/programs/golden_trace.h"
#include "tests/programs/run_program.h"
#include "tests/programs/stage_folder.h"

namespace fs = std::filesystem;

namespace {

// A game folder with the archive and pelk.cfg (digitised music and sound, speed 15), its choice
// not one the title makes: a run that ends must have written its own.
fs::path attractFolder() {
  const fs::path dir = freshDirectory();
  fs::create_symlink(PELK_ARCHIVE, dir / "tavrel.res");
  std::vector<uint8_t> bytes = config(1, 1);
  const std::vector<uint8_t> title = words({7, 15, 127, 200});
  std::copy(title.begin(), title.end(), bytes.begin() + 30);
  writeBytes(dir / "pelk.cfg", bytes);
  return dir;
}

// Every frame's hash in order, without the times: the pacing is the clock's business, the
// pictures are the attract stage's.
std::string framePictures(const std::string& trace) {
  std::string pictures;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);)
    if (const size_t at = line.find(" frame "); at != std::string::npos) pictures += line.substr(at + 1) + "\n";
  return pictures;
}

}  // namespace

// Left alone, the same every run and as recorded; and the attract stage's end starts one player.
// Art, script or logo changed on purpose: UPDATE_GOLDEN_TRACES=1 ctest --preset ci -R AttractRun
TEST(OpenerAttract, AttractRunMatchesItsGoldenFrames) {
  std::string pictures[2];
  for (std::string& picture : pictures) {
    const fs::path dir = attractFolder();
    writeBytes(dir / "input.txt", {});
    const ProgramRun run = runProgram(shellWord(OPENER) + " " + kTitleToken + " ./",
                                      {{"PELK_HOST", "headless"},
                                       {"PELK_TRACE", "trace.txt"},
                                       {"PELK_INPUT", "input.txt"},
                                       {"PELK_RUN_LIMIT", "300"}},
                                      dir);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<uint8_t> cfg = readBytes(dir / "pelk.cfg");
    ASSERT_EQ(cfg.size(), 100u);
    EXPECT_EQ(cfg[30], 1);
    picture = framePictures(readText(dir / "trace.txt"));
    // From the first screen to the attract stage's end, and the slide-out.
    EXPECT_GT(std::count(picture.begin(), picture.end(), '\n'), 3800);
  }
  EXPECT_EQ(pictures[0], pictures[1]);
  expectGoldenTrace("title_attract", pictures[0]);
}
