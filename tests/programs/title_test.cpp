// The title program opener, run headless in a game folder: the start-up failures, the menu's
// keys, the options, the attract stage's end and what the run leaves in pelk.cfg.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/title_token.h"
#include "tests/programs/stage_folder.h"

namespace fs = std::filesystem;

namespace {

struct TitleFields {
  int32_t choice = 7;  // not a choice: a run that ends with 0 must have written its own
  int32_t delay = 15;
  int32_t music = 127;
  int32_t effects = 200;
};

// pelk.cfg with every byte set, so that a byte the run must not touch shows if it moves.
std::vector<uint8_t> titleConfig(uint8_t music, uint8_t sound, TitleFields fields = {}) {
  std::vector<uint8_t> bytes = config(music, sound);
  bytes[28] = 0x21;
  bytes[29] = 0x40;
  const std::vector<uint8_t> title = words({fields.choice, fields.delay, fields.music, fields.effects});
  std::copy(title.begin(), title.end(), bytes.begin() + 30);
  for (size_t i = 46; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(0xA0 + i);
  return bytes;
}

fs::path titleFolder(uint8_t music = 1, uint8_t sound = 1, TitleFields fields = {}) {
  const fs::path dir = freshDirectory();
  fs::create_symlink(PELK_ARCHIVE, dir / "tavrel.res");
  writeBytes(dir / "pelk.cfg", titleConfig(music, sound, fields));
  return dir;
}

struct TitleRunResult {
  ProgramRun program;
  std::string trace;
};

TitleRunResult runTitle(const fs::path& dir, const std::string& input,
                        const std::string& arguments = std::string(kTitleToken) + " ./",
                        std::map<std::string, std::string> settings = {}, const std::string& prefix = "") {
  std::ofstream(dir / "input.txt") << input;
  settings.emplace("PELK_HOST", "headless");
  settings.emplace("PELK_TRACE", "trace.txt");
  settings.emplace("PELK_INPUT", "input.txt");
  settings.emplace("PELK_RUN_LIMIT", "300");
  TitleRunResult run;
  run.program = runProgram(prefix + OPENER + " " + arguments, settings, dir);
  run.trace = readText(dir / "trace.txt");
  return run;
}

// Key presses from `start`, a fifth of a second apart. "H" and "P" are typed with Shift.
std::string keys(std::initializer_list<std::string> names, double start = 1.0) {
  std::ostringstream out;
  double t = start;
  for (const std::string& name : names) {
    const bool shifted = name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z';
    const std::string key = shifted ? std::string(1, static_cast<char>(name[0] - 'A' + 'a')) : name;
    if (shifted) out << t << " press lshift\n";
    out << t + 0.01 << " press " << key << "\n" << t + 0.05 << " release " << key << "\n";
    if (shifted) out << t + 0.06 << " release lshift\n";
    t += 0.2;
  }
  return out.str();
}

int32_t wordAt(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t v = 0;
  for (size_t b = 0; b < 4; ++b) v |= uint32_t{bytes[offset + b]} << (8 * b);
  return static_cast<int32_t>(v);
}

TitleFields storedFields(const fs::path& dir) {
  const std::vector<uint8_t> bytes = readBytes(dir / "pelk.cfg");
  if (bytes.size() < 46) return {};
  return {wordAt(bytes, 30), wordAt(bytes, 34), wordAt(bytes, 38), wordAt(bytes, 42)};
}

// Every byte but 30-45 as the fixture had it.
void expectOnlyTitleBytesChanged(const fs::path& dir, const std::vector<uint8_t>& before) {
  const std::vector<uint8_t> after = readBytes(dir / "pelk.cfg");
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i)
    if (i < 30 || i >= 46) {
      EXPECT_EQ(after[i], before[i]) << "byte " << i;
    }
}

// The time of the first trace line with `event`; -1 when there is none.
double eventTime(const std::string& trace, const std::string& event) {
  std::smatch m;
  return std::regex_search(trace, m, std::regex("([0-9.]+) " + event)) ? std::stod(m[1]) : -1;
}

double endTime(const std::string& trace) { return eventTime(trace, "end status"); }

}  // namespace

// A start-up that cannot go on says why and ends with a failure before the screen, the sound
// or the file change.
TEST(Opener, StartUpFailuresTouchNothing) {
  std::string shouted = kTitleToken;
  for (char& c : shouted) c = static_cast<char>(c - 'a' + 'A');
  const std::string token = kTitleToken;
  struct Case {
    const char* name;
    std::string arguments;
    std::function<void(const fs::path&)> prepare;
  };
  const Case cases[] = {
      {"no arguments", "", [](const fs::path&) {}},
      {"the token in capitals", shouted + " ./", [](const fs::path&) {}},
      {"no directory", token, [](const fs::path&) {}},
      {"no pelk.cfg", token + " ./", [](const fs::path& dir) { fs::remove(dir / "pelk.cfg"); }},
      {"a 45-byte pelk.cfg", token + " ./",
       [](const fs::path& dir) {
         std::vector<uint8_t> bytes = titleConfig(1, 1);
         bytes.resize(45);
         writeBytes(dir / "pelk.cfg", bytes);
       }},
      {"no stage1.map", token + " ./", [](const fs::path& dir) { useArchive(dir, {{"stage1.map", {}}}); }},
      {"no pelk.dot", token + " ./", [](const fs::path& dir) { useArchive(dir, {{"pelk.dot", {}}}); }},
      {"a pelk.dot too short for its count", token + " ./",
       [](const fs::path& dir) { useArchive(dir, {{"pelk.dot", {5}}}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = titleFolder();
    c.prepare(dir);
    const bool hadConfig = fs::exists(dir / "pelk.cfg");
    const std::vector<uint8_t> before = hadConfig ? readBytes(dir / "pelk.cfg") : std::vector<uint8_t>{};
    const TitleRunResult run = runTitle(dir, "", c.arguments);
    EXPECT_NE(run.program.status, 0);
    EXPECT_NE(run.program.status, 91) << run.program.output;
    EXPECT_FALSE(run.program.output.empty());
    EXPECT_EQ(fs::exists(dir / "pelk.cfg"), hadConfig);
    if (hadConfig) {
      EXPECT_EQ(readBytes(dir / "pelk.cfg"), before);
    }
    EXPECT_EQ(count(run.trace, " mode "), 0) << run.trace;
    EXPECT_EQ(count(run.trace, "sound kit started"), 0);
    EXPECT_EQ(count(run.trace, "file written"), 0);
  }
}

// Enter gives the item's choice; the highlight stops at both ends; H and P move like the arrows;
// Esc only clicks.
TEST(Opener, MenuKeysChoose) {
  struct Case {
    std::initializer_list<std::string> keys;
    int32_t choice;
  };
  const Case cases[] = {
      {{"enter"}, 1},
      {{"down", "enter"}, 2},
      {{"down", "down", "down", "enter"}, 0},
      {{"up", "enter"}, 1},
      {{"down", "down", "down", "down", "down", "enter"}, 0},
      {{"P", "enter"}, 2},
      {{"down", "down", "H", "enter"}, 2},
      {{"esc", "enter"}, 1},
  };
  for (const Case& c : cases) {
    const fs::path dir = titleFolder();
    const std::vector<uint8_t> before = readBytes(dir / "pelk.cfg");
    const TitleRunResult run = runTitle(dir, keys(c.keys));
    SCOPED_TRACE(run.program.output);
    EXPECT_EQ(run.program.status, 0);
    EXPECT_EQ(storedFields(dir).choice, c.choice);
    expectOnlyTitleBytesChanged(dir, before);
    // The exit goes back to text mode; a start leaves mode 13h for the stage.
    EXPECT_EQ(count(run.trace, "mode 03h"), c.choice == 0 ? 1 : 0);
    EXPECT_LT(endTime(run.trace), 10.0);
  }
}

// Left alone, the menu starts a game when the attract stage reaches 4000: 3800 frames of 15
// ticks after the first screen, two players when the highlight is on them.
TEST(Opener, AttractStageEndStartsAGame) {
  const double frames = 3800 * 15 * kTick;
  for (const auto& [input, choice] : {std::pair{std::string(), 1}, std::pair{keys({"down"}), 2}}) {
    const fs::path dir = titleFolder();
    const TitleRunResult run = runTitle(dir, input);
    EXPECT_EQ(run.program.status, 0) << run.program.output;
    EXPECT_EQ(storedFields(dir).choice, choice);
    EXPECT_GT(endTime(run.trace), frames);
    EXPECT_LT(endTime(run.trace), frames + 5.0);
  }
}

// The options screen held past the attract stage's end: leaving it starts a one-player game
// at once, though the highlight is on the options.
TEST(Opener, LeavingTheOptionsPastTheEndStartsAGame) {
  const fs::path dir = titleFolder();
  const TitleRunResult run = runTitle(dir, keys({"down", "down", "enter"}) + keys({"esc"}, 110.0));
  EXPECT_EQ(run.program.status, 0) << run.program.output;
  EXPECT_EQ(storedFields(dir).choice, 1);
  EXPECT_GT(endTime(run.trace), 110.0);
  EXPECT_LT(endTime(run.trace), 113.0);
}

// Speed 12 and music 91 set in the options, then two players: bytes 30-45 carry them, every
// other byte of the file stays.
TEST(Opener, OptionsGoIntoTheFile) {
  const fs::path dir = titleFolder();
  const std::vector<uint8_t> before = readBytes(dir / "pelk.cfg");
  const auto lefts = {"left", "left", "left", "left", "left", "left", "left", "left", "left", "left", "left", "left"};
  std::string input = keys({"down", "down", "enter"}) + keys({"right", "right", "right", "down", "down"}, 2.0);
  double t = 3.0;
  for (const char* k : lefts) {
    input += keys({k}, t);
    t += 0.2;
  }
  input += keys({"esc", "up", "enter"}, t + 0.5);
  const TitleRunResult run = runTitle(dir, input);
  EXPECT_EQ(run.program.status, 0) << run.program.output;
  const TitleFields stored = storedFields(dir);
  EXPECT_EQ(stored.choice, 2);
  EXPECT_EQ(stored.delay, 12);
  EXPECT_EQ(stored.music, 91);
  EXPECT_EQ(stored.effects, 200);
  expectOnlyTitleBytesChanged(dir, before);
}

// Values an old or damaged file holds are brought into range before they pace a frame or
// place a knob, and go back in range.
TEST(Opener, ValuesFromTheFileAreClamped) {
  const fs::path dir = titleFolder(1, 1, {.choice = 0, .delay = 1000, .music = 999, .effects = -7});
  const TitleRunResult run =
      runTitle(dir, keys({"down", "down", "enter", "down", "down"}) + keys({"esc", "down", "enter"}, 3.0));
  EXPECT_EQ(run.program.status, 0) << run.program.output;
  const TitleFields stored = storedFields(dir);
  EXPECT_EQ(stored.choice, 0);
  EXPECT_EQ(stored.delay, 25);
  EXPECT_EQ(stored.music, 255);
  EXPECT_EQ(stored.effects, 0);
  EXPECT_LT(endTime(run.trace), 10.0);
}

// A choice that cannot be saved is a failure the launcher sees: a message, a non-zero status,
// the old file whole.
TEST(Opener, AFailedWriteBackKeepsTheOldFile) {
  const fs::path dir = titleFolder();
  const std::vector<uint8_t> before = readBytes(dir / "pelk.cfg");
  using fs::perms;
  fs::permissions(dir, perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                           perms::others_read | perms::others_exec);
  const TitleRunResult run = runTitle(dir, keys({"enter"}), std::string(kTitleToken) + " ./",
                                      {{"PELK_TRACE", "/dev/null"}},
                                      geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "");
  fs::permissions(dir, perms::owner_all);
  EXPECT_NE(run.program.status, 0);
  EXPECT_NE(run.program.output.find("pelk.cfg cannot be saved"), std::string::npos) << run.program.output;
  EXPECT_EQ(readBytes(dir / "pelk.cfg"), before);
  EXPECT_FALSE(fs::exists(dir / "pelk.cfg.tmp"));
}

// The menu clicks only when the effects were loaded: never the music sample on an effect voice.
TEST(Opener, MenuKeysSoundOnlyWithEffects) {
  struct Case {
    const char* name;
    uint8_t music, sound;
    bool nullModule;
    int clicks;  // two keys: the move, then Enter's click and its chime
  };
  const Case cases[] = {
      {"music and sound", 1, 1, true, 3},
      {"music, no sound", 1, 0, true, 0},
      {"sound without null.mod", 1, 1, false, 0},
      {"sound, no music", 0, 1, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = titleFolder(c.music, c.sound);
    if (!c.nullModule) useArchive(dir, {{"null.mod", {}}});
    const TitleRunResult run = runTitle(dir, keys({"down", "enter"}));
    EXPECT_EQ(run.program.status, 0) << run.program.output;
    EXPECT_EQ(storedFields(dir).choice, 2);
    EXPECT_EQ(count(run.trace, "sound voice 6"), c.clicks);
  }
}

// No card answers: the mixer still runs its timer, so the frames are paced and the menu works.
TEST(Opener, RunsWithoutASoundCard) {
  const fs::path dir = titleFolder();
  const TitleRunResult run = runTitle(dir, keys({"down", "enter"}), std::string(kTitleToken) + " ./",
                                      {{"PELK_BLASTER", "off"}});
  EXPECT_EQ(run.program.status, 0) << run.program.output;
  EXPECT_EQ(storedFields(dir).choice, 2);
  EXPECT_LT(endTime(run.trace), 10.0);
  EXPECT_GT(count(run.trace, " frame "), 10);
}

// The digitised song starts again in the first menu frame past 21280 ticks after its start.
TEST(Opener, DigitisedMusicStartsAgainOnTime) {
  const fs::path dir = titleFolder();
  const TitleRunResult run = runTitle(dir, "", std::string(kTitleToken) + " ./");
  const std::vector<SoundStart> sounds = soundStarts(run.trace);
  std::vector<double> starts;
  for (const SoundStart& s : sounds)
    if (s.voice == 0) starts.push_back(s.at);
  ASSERT_GE(starts.size(), 2u);
  const double interval = 21280 * kTick;
  EXPECT_GT(starts[1] - starts[0], interval);
  EXPECT_LT(starts[1] - starts[0], interval + 16 * kTick);
}

// Keys typed before the title came up do not choose; two runs are the same run.
TEST(Opener, EarlyKeysAreDroppedAndRunsRepeat) {
  std::string traces[2];
  for (std::string& trace : traces) {
    const fs::path dir = titleFolder();
    const TitleRunResult run = runTitle(dir, "0 press down\n0.01 release down\n" + keys({"enter"}, 2.0));
    EXPECT_EQ(run.program.status, 0) << run.program.output;
    EXPECT_EQ(storedFields(dir).choice, 1);
    trace = run.trace;
  }
  EXPECT_EQ(traces[0], traces[1]);
}

// One clock paces the title in every set-up: the kit's, the bare tick timer's, or the looping
// MIDI song's, whose ticks are three of the kit's and which divides the delay by three. Left
// alone, the run ends 3800 frames after the first screen.
TEST(Opener, EveryDeviceSetUpPacesTheFrames) {
  struct Case {
    const char* name;
    uint8_t music, sound;
    int32_t delay;
    const char* mpu;
    double kitTicksAFrame;
  };
  const Case cases[] = {
      {"digitised music and sound", 1, 1, 15, "330", 15},
      {"neither: the bare tick timer", 0, 0, 15, "330", 15},
      {"General MIDI: delay 15 is 5 song ticks", 2, 1, 15, "330", 15},
      {"General MIDI: delay 7 is 2 song ticks", 2, 0, 7, "330", 6},
      {"professional MIDI", 3, 1, 15, "330", 15},
      {"General MIDI without a card: the kit's clock", 2, 1, 7, "off", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = titleFolder(c.music, c.sound, {.delay = c.delay});
    const TitleRunResult run = runTitle(dir, "", std::string(kTitleToken) + " ./", {{"PELK_MPU", c.mpu}});
    EXPECT_EQ(run.program.status, 0) << run.program.output;
    EXPECT_EQ(storedFields(dir).choice, 1);
    // From the first screen: the one-shot song plays out before it.
    const double frames = 3800 * c.kitTicksAFrame * kTick;
    const double shown = eventTime(run.trace, "mode 13h");
    EXPECT_GT(endTime(run.trace) - shown, frames);
    EXPECT_LT(endTime(run.trace) - shown, frames + 1.0);
  }
}
