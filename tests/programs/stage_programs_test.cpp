// What the three stage programs share, held over each of them, run headless as the launcher runs
// them: a start-up that fails says why and leaves the hand-over files, each device choice runs
// exactly one tick source, and Esc and game over fade through the red tint to black.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/programs/run_program.h"
#include "tests/programs/stage_folder.h"

namespace fs = std::filesystem;

namespace {

struct StageProgramCase {
  const char* program;
  const char* map;  // the main map's entry
  std::map<std::string, std::vector<uint8_t>> emptyScripts;
  // The timer's divisor while the looping MIDI song keeps time: the kit's 12750 divided by the
  // program's frame-period divisor.
  const char* midiDivisor;
  // Pixels of the 256 × 200 that show the red tint at its deepest: stage 2's tint leaves entries 0
  // and 255 their own colours, the later programs' covers every entry.
  int leastRed;
};

const StageProgramCase kPrograms[] = {
    {"sortie2", "stage2.map", kEmptyScript, "timer divisor 6375", 256 * 200 * 9 / 10},
    {"sortie5",
     "stage5.map",
     {{"stage51.scr", kNoRecords}, {"stage52.scr", kNoRecords}},
     "timer divisor 4250",
     256 * 200},
    {"sortie6", "sortie6.map", kEmptyStage6Script, "timer divisor 4250", 256 * 200},
};

TEST(StagePrograms, StartUpFailuresSayWhyEndNonZeroAndLeaveTheHandOverFiles) {
  for (const StageProgramCase& p : kPrograms) {
    SCOPED_TRACE(p.program);
    const std::string map = p.map;
    const std::vector<StartUpFailure> cases = {
        {"too few arguments", "15 200 127", [](const fs::path&) {}, {}, "usage: "},
        {"short pelk.cfg",
         "15 200 127 ./",
         [](const fs::path& d) { fs::resize_file(d / "pelk.cfg", 27); },
         {},
         "pelk.cfg"},
        {"no $$i.$$$", "15 200 127 ./", [](const fs::path& d) { fs::remove(d / "$$i.$$$"); }, {}, "$$i.$$$"},
        {"no archive", "15 200 127 ./", [](const fs::path& d) { fs::remove(d / "tavrel.res"); }, {}, "tavrel.res"},
        {"no map",
         "15 200 127 ./",
         [map](const fs::path& d) {
           useArchive(d, {{map, {}}});
         },
         {},
         map},
        {"mouse without a driver",
         "15 200 127 ./",
         [](const fs::path& d) { writeBytes(d / "pelk.cfg", config(1, 1, 1)); },
         {{"PELK_MOUSE", "0"}},
         "Mouse not installed..."},
    };
    expectStartUpFailures(p.program, cases);
  }
}

// Sound byte 5 counts as no card. General MIDI and "professional" with an MPU-401: the set-up
// song's handler while start-up waits for its end, then the stage song's, which is the clock to
// the end; without one the mixer keeps its own timer.
TEST(StagePrograms, EachDeviceChoiceRunsExactlyOneTickSource) {
  struct Devices {
    uint8_t music, sound;
    const char* mpu;  // PELK_MPU
    int handlers;     // timer handlers installed, each removed before the next
  };
  for (const StageProgramCase& p : kPrograms)
    for (const Devices d :
         {Devices{0, 0, "330", 1}, Devices{0, 1, "330", 1}, Devices{1, 0, "330", 1}, Devices{1, 1, "330", 1},
          Devices{2, 1, "330", 2}, Devices{3, 0, "330", 2}, Devices{2, 1, "off", 1}, Devices{0, 5, "330", 1}}) {
      SCOPED_TRACE(std::string(p.program) + " " + std::to_string(d.music) + "/" + std::to_string(d.sound) + " MPU " +
                   d.mpu);
      const fs::path dir = gameFolder();
      useArchive(dir, p.emptyScripts);
      writeBytes(dir / "pelk.cfg", config(d.music, d.sound));
      const ProgramRun run = play(p.program, dir, "4 press esc\n", "15 200 127 ./", {{"PELK_MPU", d.mpu}});
      ASSERT_EQ(run.status, 0) << run.output;
      const std::string trace = readText(dir / "trace.txt");
      std::string vectors, expected;
      const std::regex vector("vector 08h (set|restored)");
      for (std::sregex_iterator i(trace.begin(), trace.end(), vector), end; i != end; ++i)
        vectors += (*i)[1].str() + " ";
      for (int h = 0; h < d.handlers; ++h) expected += "set restored ";
      EXPECT_EQ(vectors, expected);
      EXPECT_EQ(trace.find(p.midiDivisor) != std::string::npos, d.handlers == 2);
    }
}

// Esc, and game over 200 frames after a start without ships or credits: the colours fade to the
// red tint (63, 10, 10), then all to black, and no hand-over file is written or left.
TEST(StagePrograms, EscAndGameOverFadeThroughRedToBlackAndLeaveNoFiles) {
  const struct {
    const char* name;
    int lives;
    const char* input;
  } ends[] = {{"Esc", 3, "4.0 press esc\n"}, {"game over", 0, ""}};
  for (const StageProgramCase& p : kPrograms)
    for (const auto& e : ends) {
      SCOPED_TRACE(std::string(p.program) + " " + e.name);
      const fs::path dir = gameFolder(e.lives, 0, 0);
      useArchive(dir, p.emptyScripts);
      const EndFades fades = endFades(p.program, dir, e.input);
      EXPECT_GE(fades.mostRed, p.leastRed);
      EXPECT_EQ(fades.black, 256 * 200);
      EXPECT_FALSE(handoverLeft(dir));
      EXPECT_EQ(count(readText(dir / "trace.txt"), "file written ./$$"), 0);
    }
}

}  // namespace
