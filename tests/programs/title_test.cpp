// The title program opener, run headless in a game folder: the start-up failures, the menu's
// keys, the options, the attract stage's end and what the run leaves in pelk.cfg.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/title_token.h"
#include "tests/programs/png_read.h"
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
                        std::map<std::string, std::string> settings = {}) {
  std::ofstream(dir / "input.txt") << input;
  settings.emplace("PELK_HOST", "headless");
  settings.emplace("PELK_TRACE", "trace.txt");
  settings.emplace("PELK_INPUT", "input.txt");
  settings.emplace("PELK_RUN_LIMIT", "300");
  TitleRunResult run;
  run.program = runProgram(shellWord(OPENER) + " " + arguments, settings, dir);
  run.trace = readText(dir / "trace.txt");
  return run;
}

std::string keys(std::initializer_list<std::string> names, double start = 1.0) { return typedKeys(names, start); }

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

// The left channel of a WAV the run captured, and its rate.
struct Capture {
  int rate = 0;
  std::vector<int16_t> left;
  // The samples from `from` to `to` seconds (to the end when `to` is past it).
  std::vector<int16_t> between(double from, double to) const {
    const auto at = [&](double t) { return std::min(left.size(), static_cast<size_t>(t * rate)); };
    return {left.begin() + static_cast<std::ptrdiff_t>(at(from)), left.begin() + static_cast<std::ptrdiff_t>(at(to))};
  }
};

Capture capture(const fs::path& wav) {
  const std::vector<uint8_t> bytes = readBytes(wav);
  Capture c;
  if (bytes.size() < 44) return c;
  c.rate = static_cast<int>(wordAt(bytes, 24));
  for (size_t at = 44; at + 4 <= bytes.size(); at += 4)
    c.left.push_back(static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8)));
  return c;
}

int peak(const std::vector<int16_t>& samples) {
  int p = 0;
  for (const int16_t s : samples) p = std::max(p, std::abs(int{s}));
  return p;
}

// A run with its sound captured; `change` keys are typed on an options row from 3.2 s on.
Capture runHeard(uint8_t music, uint8_t sound, TitleFields fields, int32_t row, const std::string& change, int times) {
  const fs::path dir = titleFolder(music, sound, fields);
  std::string input = keys({"down", "down", "enter"});
  for (int32_t r = 0; r < row; ++r) input += keys({"down"}, 2.6 + 0.2 * r);
  for (int k = 0; k < times; ++k) input += keys({change}, 3.2 + 0.2 * k);
  input += keys({"up"}, 7.0) + keys({"esc"}, 8.0) + keys({"down", "enter"}, 9.0);
  const TitleRunResult run = runTitle(dir, input, std::string(kTitleToken) + " ./",
                                      {{"PELK_AUDIO_CAPTURE", "heard.wav"}, {"PELK_AUDIO_RATE", "22050"}});
  EXPECT_EQ(run.program.status, 0) << run.program.output;
  return capture(dir / "heard.wav");
}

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
      {"no stage1.map", token + " ./",
       [](const fs::path& dir) {
         useArchive(dir, {{"stage1.map", {}}});
       }},
      {"no pelk.dot", token + " ./",
       [](const fs::path& dir) {
         useArchive(dir, {{"pelk.dot", {}}});
       }},
      {"a pelk.dot too short for its count", token + " ./",
       [](const fs::path& dir) {
         useArchive(dir, {{"pelk.dot", {5}}});
       }},
      {"a pelk.dot of two points stating three", token + " ./",
       [](const fs::path& dir) {
         useArchive(dir, {{"pelk.dot", {3, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}}});
       }},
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

// A start leaves the screen for the stage in mode 13h with every colour faded to black: a
// picture taken a millisecond before the end is black all over.
TEST(Opener, AStartEndsOnABlackPicture) {
  const double end = endTime(runTitle(titleFolder(), keys({"enter"})).trace);
  ASSERT_GT(end, 1.0);
  const fs::path dir = titleFolder();
  char shot[48];
  std::snprintf(shot, sizeof shot, "%.6f:last.png", end - 0.001);
  const TitleRunResult run =
      runTitle(dir, keys({"enter"}), std::string(kTitleToken) + " ./", {{"PELK_SCREENSHOTS", shot}});
  EXPECT_EQ(endTime(run.trace), end);
  EXPECT_EQ(count(run.trace, "mode 03h"), 0);
  RgbImage last;
  ASSERT_TRUE(readPng((dir / "last.png").string(), last)) << run.program.output;
  EXPECT_EQ(last.width, 256);
  EXPECT_EQ(std::count(last.rgb.begin(), last.rgb.end(), 0u), static_cast<std::ptrdiff_t>(last.rgb.size()));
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

// Each option stops at its ends, and what the keys leave goes into its bytes: the delay at 34,
// the music volume at 38, the effect volume at 42. The key goes twice, the second time at the
// end the first reached (the delay starts at 1: at 0 the attract stage would end the menu before
// the options came up).
TEST(Opener, OptionsStopAtTheirEndsInTheFile) {
  struct Case {
    int32_t row;
    TitleFields from;
    const char* key;
    TitleFields to;
  };
  const Case cases[] = {
      {0, {.delay = 25}, "left", {.delay = 25}},        {0, {.delay = 1}, "right", {.delay = 0}},
      {1, {.effects = 254}, "right", {.effects = 255}}, {1, {.effects = 2}, "left", {.effects = 0}},
      {2, {.music = 254}, "right", {.music = 255}},     {2, {.music = 2}, "left", {.music = 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " " + c.key);
    const fs::path dir = titleFolder(1, 1, c.from);
    std::string input = keys({"down", "down", "enter"});
    for (int32_t r = 0; r < c.row; ++r) input += keys({"down"}, 2.6 + 0.2 * r);
    for (const double at : {3.2, 3.22}) {
      char press[96];
      std::snprintf(press, sizeof press, "%.3f press %s\n%.3f release %s\n", at, c.key, at + 0.005, c.key);
      input += press;
    }
    input += keys({"esc"}, 3.6) + keys({"down", "enter"}, 4.4);
    const TitleRunResult run = runTitle(dir, input);
    EXPECT_EQ(run.program.status, 0) << run.program.output;
    const TitleFields stored = storedFields(dir);
    EXPECT_EQ(stored.delay, c.to.delay);
    EXPECT_EQ(stored.music, c.to.music);
    EXPECT_EQ(stored.effects, c.to.effects);
  }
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
  // A folder the program cannot write in, with a copy of the archive and of the program itself.
  const OtherUser user;
  const fs::path dir = user.folder() / "game";
  fs::create_directories(dir);
  fs::copy_file(PELK_ARCHIVE, dir / "tavrel.res");
  writeBytes(dir / "pelk.cfg", titleConfig(1, 1));
  std::ofstream(dir / "input.txt") << keys({"enter"});
  const std::string opener = user.program(OPENER);
  const std::vector<uint8_t> before = readBytes(dir / "pelk.cfg");
  using fs::perms;
  fs::permissions(dir, perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                           perms::others_read | perms::others_exec);
  const ProgramRun run = runProgram(
      user.prefix() + opener + " " + kTitleToken + " ./",
      {{"PELK_HOST", "headless"}, {"PELK_TRACE", ""}, {"PELK_INPUT", "input.txt"}, {"PELK_RUN_LIMIT", "300"}}, dir);
  fs::permissions(dir, perms::owner_all);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("pelk.cfg cannot be saved"), std::string::npos) << run.output;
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
  const TitleRunResult run =
      runTitle(dir, keys({"down", "enter"}), std::string(kTitleToken) + " ./", {{"PELK_BLASTER", "off"}});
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
    // One timer handler at a time, from the first to the last, and none left behind.
    int handlers = 0, most = 0;
    std::istringstream lines(run.trace);
    for (std::string line; std::getline(lines, line);) {
      if (line.ends_with(" vector 08h set")) most = std::max(most, ++handlers);
      if (line.ends_with(" vector 08h restored")) --handlers;
    }
    EXPECT_EQ(most, 1);
    EXPECT_EQ(handlers, 0);
  }
}

// The attract stage's end decides in the pass that reaches progress 4000 even over an Enter read
// in that same pass: Exit chosen there starts a one-player game, Exit chosen a pass earlier
// exits. Esc, which only clicks, typed faster than the passes run, marks when each pass reads
// its key: the last click is the last pass.
TEST(Opener, TheAttractStageEndOverridesAChoiceInItsOwnPass) {
  const std::string toExit = keys({"down", "down", "down"});
  std::ostringstream clicks;
  for (int i = 0; i < 450; ++i) clicks << 99.0 + 0.02 * i << " press esc\n" << 99.01 + 0.02 * i << " release esc\n";
  const fs::path markedDir = titleFolder();
  const TitleRunResult marked = runTitle(markedDir, toExit + clicks.str());
  EXPECT_EQ(marked.program.status, 0) << marked.program.output;
  EXPECT_EQ(storedFields(markedDir).choice, 1);
  std::vector<double> passes;
  for (const SoundStart& s : soundStarts(marked.trace))
    if (s.at > 99.0) passes.push_back(s.at);
  ASSERT_GE(passes.size(), 3u);
  ASSERT_LT(passes.back(), 107.0) << "the clicks went on past the attract stage's end";
  struct Case {
    double typed;  // just after the key read of this pass's predecessor
    int32_t choice;
    int chimes;  // Enter's sound, when it was read
  };
  const Case cases[] = {{passes[passes.size() - 2] + 0.001, 1, 1},
                        {passes[passes.size() - 3] + 0.001, 0, 1},
                        {passes.back() + 0.001, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const fs::path dir = titleFolder();
    char enter[96];
    std::snprintf(enter, sizeof enter, "%.6f press enter\n%.6f release enter\n", c.typed, c.typed + 0.005);
    const TitleRunResult run = runTitle(dir, toExit + enter);
    EXPECT_EQ(run.program.status, 0) << run.program.output;
    EXPECT_EQ(storedFields(dir).choice, c.choice);
    int chimes = 0;
    for (const SoundStart& s : soundStarts(run.trace)) chimes += s.at > 99.0 && s.length == 1600;
    EXPECT_EQ(chimes, c.chimes);
  }
}

// Effect volume 200 turned down to 152 in the options is heard at once: the click of the next key,
// still in the options, is the click of a run that started at 152, while the first click was
// louder by 50 / 38 (the voices take a quarter of the volume).
TEST(Opener, AnEffectVolumeChangeIsHeardAtOnce) {
  const Capture turned = runHeard(0, 1, {.effects = 200}, 1, "left", 16);
  const Capture steady = runHeard(0, 1, {.effects = 152}, 1, "a", 16);
  ASSERT_GT(turned.left.size(), 0u);
  const double ratio = double(peak(turned.between(1.0, 1.2))) / peak(steady.between(1.0, 1.2));
  EXPECT_NEAR(ratio, 50.0 / 38.0, 0.03);
  EXPECT_GT(peak(steady.between(6.9, 7.3)), 0);
  EXPECT_EQ(turned.between(6.9, 7.3), steady.between(6.9, 7.3));
}

// Music volume 127 turned down to 91 in the options plays on at its old loudness until Esc, then
// exactly as in a run that started at 91.
TEST(Opener, AMusicVolumeChangeIsHeardAfterEsc) {
  const Capture turned = runHeard(1, 0, {.music = 127}, 2, "left", 12);
  const Capture steady = runHeard(1, 0, {.music = 91}, 2, "a", 12);
  ASSERT_GT(turned.left.size(), 0u);
  const double ratio = double(peak(turned.between(6.0, 7.9))) / peak(steady.between(6.0, 7.9));
  EXPECT_NEAR(ratio, 31.0 / 22.0, 0.05);
  EXPECT_GT(peak(steady.between(8.2, 9.0)), 0);
  EXPECT_EQ(turned.between(8.2, 9.0), steady.between(8.2, 9.0));
}

// General MIDI: the set-up song plays at master volume 0, the title song at half the music
// volume (127 x 63 / 100 on every channel), and the music volume set in the options reaches the
// master volume only on Esc: 91 / 2 = 45, 127 x 45 / 100.
TEST(Opener, MidiMasterVolumeIsNoneThenHalfTheMusicVolume) {
  const fs::path dir = titleFolder(2, 1, {.music = 127});
  std::string input = keys({"down", "down", "enter"}) + keys({"down", "down"}, 2.6);
  for (int k = 0; k < 12; ++k) input += keys({"left"}, 3.2 + 0.2 * k);
  input += keys({"esc"}, 8.0) + keys({"down", "enter"}, 9.0);
  const TitleRunResult run = runTitle(dir, input);
  EXPECT_EQ(run.program.status, 0) << run.program.output;
  // Every master volume set: the sixteen channels' volume controllers in a row, each scaled by
  // it; channel 15, which the songs leave at 127, shows 127 x master / 100.
  struct Controller {
    double at;
    int channel, value;
  };
  std::vector<Controller> volumes;
  const std::regex controller("([0-9.]+) midi b([0-9a-f]) 07 ([0-9a-f]{2})");
  for (auto m = std::sregex_iterator(run.trace.begin(), run.trace.end(), controller); m != std::sregex_iterator(); ++m)
    volumes.push_back({std::stod((*m)[1]), std::stoi((*m)[2], nullptr, 16), std::stoi((*m)[3], nullptr, 16)});
  std::vector<Controller> masters;
  for (size_t i = 0; i + 16 <= volumes.size(); ++i) {
    bool row = true;
    for (int c = 0; c < 16 && row; ++c) row = volumes[i + static_cast<size_t>(c)].channel == c;
    if (!row) continue;
    masters.push_back(volumes[i + 15]);
    i += 15;
  }
  ASSERT_GE(masters.size(), 3u);
  EXPECT_EQ(masters.front().value, 0);
  EXPECT_EQ(masters[1].value, 80);
  for (size_t i = 1; i + 1 < masters.size(); ++i) {
    EXPECT_EQ(masters[i].value, 80) << masters[i].at;
    EXPECT_LT(masters[i].at, 8.0);
  }
  EXPECT_GT(masters.back().at, 8.0);
  EXPECT_EQ(masters.back().value, 57);
}
