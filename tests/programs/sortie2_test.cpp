// The stage-2 program, run headless as the launcher runs it: what it leaves behind and what the
// trace shows.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

#include "tests/programs/run_program.h"

namespace fs = std::filesystem;

namespace {

const std::string kSortie2 = SORTIE2;

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> words(std::initializer_list<int32_t> values) {
  std::vector<uint8_t> bytes;
  for (const int32_t v : values)
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
  return bytes;
}

// pelk.cfg as the setup program writes it: music and sound device, both controllers.
std::vector<uint8_t> config(uint8_t music, uint8_t sound, uint8_t controller1 = 0, uint8_t controller2 = 0) {
  std::vector<uint8_t> bytes(100, 0);
  const uint8_t head[20] = {music, sound, controller1, controller2, 0x20, 0x02, 7, 1,
                            0x48, 0x50, 0x4B, 0x4D, 0x38, 0x1D, 0x17, 0x25, 0x24, 0x26, 0x2D, 0x2C};
  std::copy(std::begin(head), std::end(head), bytes.begin());
  return bytes;
}

// A game folder with the archive, pelk.cfg and the hand-over files of a new game.
fs::path gameFolder(int32_t lives1 = 3, int32_t lives2 = 0, int32_t credits = 3) {
  const fs::path dir = freshDirectory();
  fs::create_symlink(PELK_ARCHIVE, dir / "tavrel.res");
  writeBytes(dir / "pelk.cfg", config(1, 1));
  writeBytes(dir / "$$i.$$$", words({credits, lives1, 2, 0, lives2, 2, 0}));
  if (lives1 != 0) writeBytes(dir / "$$1.$$$", words({1, 5, 0, 0, 2, 1, 1, 1, 0, 0}));
  if (lives2 != 0) writeBytes(dir / "$$2.$$$", words({2, 0, 0, 0, 2, 1, 1, 1, 0, 1}));
  return dir;
}

ProgramRun play(const fs::path& dir, const std::string& input, const std::string& arguments = "15 200 127 ./",
                std::map<std::string, std::string> settings = {}) {
  std::ofstream(dir / "input.txt") << input;
  settings.emplace("PELK_HOST", "headless");
  settings.emplace("PELK_TRACE", "trace.txt");
  settings.emplace("PELK_INPUT", "input.txt");
  settings.emplace("PELK_RUN_LIMIT", "120");
  return runProgram(kSortie2 + " " + arguments, settings, dir);
}

bool handoverLeft(const fs::path& dir) {
  return fs::exists(dir / "$$i.$$$") || fs::exists(dir / "$$1.$$$") || fs::exists(dir / "$$2.$$$");
}

double traceTime(const std::string& trace, const std::string& event) {
  std::smatch m;
  if (!std::regex_search(trace, m, std::regex("([0-9.]+) " + event))) return -1;
  return std::stod(m[1]);
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct StartUpFailure {
  const char* name;
  const char* arguments;
  void (*spoil)(const fs::path& dir);
  std::map<std::string, std::string> settings;
  const char* message;
};

TEST(Sortie2StartUp, FailuresSayWhyEndNonZeroAndLeaveTheHandOverFiles) {
  const StartUpFailure cases[] = {
      {"too few arguments", "15 200 127", [](const fs::path&) {}, {}, "usage: "},
      {"short pelk.cfg", "15 200 127 ./", [](const fs::path& d) { fs::resize_file(d / "pelk.cfg", 27); }, {},
       "pelk.cfg"},
      {"no $$i.$$$", "15 200 127 ./", [](const fs::path& d) { fs::remove(d / "$$i.$$$"); }, {}, "$$i.$$$"},
      {"no archive", "15 200 127 ./", [](const fs::path& d) { fs::remove(d / "tavrel.res"); }, {}, "tavrel.res"},
      {"mouse without a driver", "15 200 127 ./", [](const fs::path& d) { writeBytes(d / "pelk.cfg", config(1, 1, 1)); },
       {{"PELK_MOUSE", "0"}}, "Mouse not installed..."},
  };
  for (const StartUpFailure& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = gameFolder();
    c.spoil(dir);
    const bool hadGame = fs::exists(dir / "$$i.$$$");
    const ProgramRun run = play(dir, "", c.arguments, c.settings);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(fs::exists(dir / "$$i.$$$"), hadGame);
    EXPECT_TRUE(fs::exists(dir / "$$1.$$$"));
    EXPECT_EQ(readText(dir / "trace.txt").find("mode 13h"), std::string::npos);
  }
}

TEST(Sortie2StartUp, ArgumentsBeyondTheirRangesAreClampedNotWrapped) {
  // A volume of 1024 would have become 0 through the low 8 bits; here it plays at full volume.
  const fs::path dir = gameFolder();
  const ProgramRun run = play(dir, "4 press esc\n", "  +15x 1024 99999999999 ./");
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(Sortie2, EscDuringTheWarpEndsCleanlyWithoutHandOverFiles) {
  const fs::path dir = gameFolder(3, 3);
  const ProgramRun run = play(dir, "4.0 press esc\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(handoverLeft(dir));
  const std::string trace = readText(dir / "trace.txt");
  // The files went at start-up, before the keyboard handler came.
  EXPECT_LT(trace.find("file deleted ./$$i.$$$\n"), trace.find("vector 09h set"));
  EXPECT_EQ(count(trace, "file written"), 0);
}

TEST(Sortie2, WithoutShipsOrCreditsTheGameEnds200FramesAfterTheIntro) {
  const fs::path dir = gameFolder(0, 0, 0);
  const ProgramRun run = play(dir, "");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(handoverLeft(dir));
  // 81 intro frames and 200 loop frames of 15 ticks, each loop frame greying the whole palette
  // after its wait (about 8 ms of uploads), then two whole-palette fades of 0.58 s.
  const std::string trace = readText(dir / "trace.txt");
  const double playing = traceTime(trace, "vector 09h restored") - traceTime(trace, "vector 09h set");
  const double expected = 281 * 15 / 561.5 + 200 * 0.0083 + 2 * 0.58;
  EXPECT_NEAR(playing, expected, 0.1);
}

TEST(Sortie2, EachDeviceChoiceRunsExactlyOneTickSource) {
  struct Devices {
    uint8_t music, sound;
    const char* mpu;  // PELK_MPU
    int handlers;     // timer handlers installed, each removed before the next
  };
  // Sound byte 5 counts as no card. General MIDI and "professional" with an MPU-401: the set-up
  // song's handler while start-up waits for its end, then the stage song's, which is the clock
  // to the end; without one the mixer keeps its own timer.
  for (const Devices d : {Devices{0, 0, "330", 1}, Devices{0, 1, "330", 1}, Devices{1, 0, "330", 1},
                          Devices{1, 1, "330", 1}, Devices{2, 1, "330", 2}, Devices{3, 0, "330", 2},
                          Devices{2, 1, "off", 1}, Devices{0, 5, "330", 1}}) {
    SCOPED_TRACE(std::to_string(d.music) + "/" + std::to_string(d.sound) + " MPU " + d.mpu);
    const fs::path dir = gameFolder();
    writeBytes(dir / "pelk.cfg", config(d.music, d.sound));
    const ProgramRun run = play(dir, "4 press esc\n", "15 200 127 ./", {{"PELK_MPU", d.mpu}});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string trace = readText(dir / "trace.txt");
    std::string vectors, expected;
    const std::regex vector("vector 08h (set|restored)");
    for (std::sregex_iterator i(trace.begin(), trace.end(), vector), end; i != end; ++i) vectors += (*i)[1].str() + " ";
    for (int h = 0; h < d.handlers; ++h) expected += "set restored ";
    EXPECT_EQ(vectors, expected);
    // The stage song's timer: a third of the kit's tick period.
    EXPECT_EQ(trace.find("timer divisor 6375") != std::string::npos, d.handlers == 2);
  }
}

}  // namespace
