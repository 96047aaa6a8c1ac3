// The stage-2 program, run headless as the launcher runs it: what it leaves behind and what the
// trace shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

#include "tests/programs/run_program.h"
#include "tests/programs/stage_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(Sortie2StartUp, ArgumentsBeyondTheirRangesAreClampedNotWrapped) {
  // A volume of 1024 would have become 0 through the low 8 bits; here it plays at full volume.
  const fs::path dir = gameFolder();
  const ProgramRun run = play("sortie2", dir, "4 press esc\n", "  +15x 1024 99999999999 ./");
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(Sortie2, EscDuringTheWarpEndsCleanlyWithoutHandOverFiles) {
  const fs::path dir = gameFolder(3, 3);
  const ProgramRun run = play("sortie2", dir, "4.0 press esc\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(handoverLeft(dir));
  const std::string trace = readText(dir / "trace.txt");
  // The files went at start-up, before the keyboard handler came.
  EXPECT_LT(trace.find("file deleted ./$$i.$$$\n"), trace.find("vector 09h set"));
  EXPECT_EQ(count(trace, "file written"), 0);
}

TEST(Sortie2, WithoutShipsOrCreditsTheGameEnds200FramesAfterTheIntro) {
  const fs::path dir = gameFolder(0, 0, 0);
  const ProgramRun run = play("sortie2", dir, "");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(handoverLeft(dir));
  // 81 intro frames and 200 loop frames of 15 ticks, each loop frame greying the whole palette
  // after its wait (about 8 ms of uploads), then two whole-palette fades of 0.58 s.
  const std::string trace = readText(dir / "trace.txt");
  const double playing = traceTime(trace, "vector 09h restored") - traceTime(trace, "vector 09h set");
  const double expected = 281 * 15 / 561.5 + 200 * 0.0083 + 2 * 0.58;
  EXPECT_NEAR(playing, expected, 0.1);
}

// The warp takes the controls: nothing fires from the intro until the hand-back at progress
// 8000 (201 loop frames after the warp sound), neither a fire or bomb press latched in the warp
// nor a mouse player's buttons held all the way through; after it the same controls fire.
TEST(Sortie2, NothingFiresInTheWarpAndTheSameControlsFireAfterTheHandBack) {
  struct Case {
    const char* name;
    uint8_t controller;
    const char* input;
    double firesFrom;  // 0: the hand-back
  };
  const Case cases[] = {
      {"keys pressed in the warp", 0,
       "4.0 press lalt\n4.05 release lalt\n4.1 press lctrl\n4.15 release lctrl\n9.5 press lalt\n9.55 release lalt\n"
       "10 press esc\n",
       9.5},
      {"mouse buttons held through it", 1, "2.0 mouse press left\n2.0 mouse press right\n10 press esc\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = gameFolder();
    useArchive(dir, kEmptyScript);
    writeBytes(dir / "pelk.cfg", config(0, 1, c.controller));
    const ProgramRun run = play("sortie2", dir, c.input);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string trace = readText(dir / "trace.txt");
    const double warp = warpStart(trace);
    ASSERT_GT(warp, 0);
    const double handBack = warp + 201 * 15 * kTick;
    const double firesFrom = c.firesFrom > 0 ? c.firesFrom : handBack;
    // Voice 4 is the bomb's, voice 7 the shots'.
    int early = 0, late = 0;
    for (const SoundStart& s : soundStarts(trace))
      if (s.voice == 4 || s.voice == 7) ++(s.at < firesFrom ? early : late);
    EXPECT_EQ(early, 0);
    EXPECT_GT(late, 0);
  }
}

// Two powered-up ships wait under the boss and shoot it down, bombing now and then: the stage
// cleared the designed way, with an empty script. The boss fights back, so the game brings nine
// lives a player and nine credits, and the bomb keys also continue a player whose lives ran out.
const std::vector<uint8_t> kPoweredShip1 = words({1, 13, 4, 0, 0, 3, 4, 3, 0, 0});
const std::vector<uint8_t> kPoweredShip2 = words({2, 5, 4, 0, 0, 3, 4, 3, 0, 1});

ProgramRun clearStage(const fs::path& dir, std::map<std::string, std::string> settings = {},
                      const std::string& wrapper = "") {
  useArchive(dir, kEmptyScript);
  writeBytes(dir / "pelk.cfg", config(0, 1));
  writeBytes(dir / "$$1.$$$", kPoweredShip1);
  writeBytes(dir / "$$2.$$$", kPoweredShip2);
  // A frame period of one tick: the hand-back comes at about 2.5 s, the boss at about 17.5 s.
  // Player 1 (Alt, Ctrl) fires a burst on every press of Alt, player 2's (X, Z) volleys run while
  // X is held.
  std::string input = "4.1 press x\n";
  const auto at = scriptTime;
  for (int ms = 4200; ms < 119000; ms += 40) {
    input += at(ms) + " press lalt\n" + at(ms + 10) + " release lalt\n";
    if (ms >= 17800 && ms % 2000 == 1800)
      input += at(ms + 20) + " press lctrl\n" + at(ms + 20) + " press z\n" + at(ms + 30) + " release lctrl\n" +
               at(ms + 30) + " release z\n";
  }
  settings.emplace("PELK_RUN_LIMIT", "120");
  return play("sortie2", dir, input, "1 200 127 ./", settings, wrapper);
}

// The clear: the run-on, the tally, the fly-out (whoosh on voices 5-7) and the hand-over, each
// ship's file and then "$$i.$$$" last with the stage's digit.
TEST(Sortie2, TwoShipsShootTheBossDownAndTheClearHandsOver) {
  const fs::path dir = gameFolder(9, 9, 9);
  const ProgramRun run = clearStage(dir);
  ASSERT_EQ(run.status, 0) << run.output;

  const std::string trace = readText(dir / "trace.txt");
  const std::vector<SoundStart> sounds = soundStarts(trace);
  const auto bomb = std::find_if(sounds.begin(), sounds.end(), [](const SoundStart& s) { return s.voice == 4; });
  ASSERT_NE(bomb, sounds.end());
  // The fly-out's whoosh: one sample on voices 5, 6 and 7 at once, after the bombs.
  bool whoosh = false;
  for (size_t i = 0; i + 2 < sounds.size(); ++i)
    whoosh |= sounds[i].at > bomb->at && sounds[i].voice == 5 && sounds[i + 1].voice == 6 && sounds[i + 2].voice == 7 &&
              sounds[i + 1].at == sounds[i].at && sounds[i + 2].at == sounds[i].at &&
              sounds[i + 1].length == sounds[i].length && sounds[i + 2].length == sounds[i].length;
  EXPECT_TRUE(whoosh);
  const size_t ship1Written = trace.find("file written ./$$1.$$$\n");
  const size_t ship2Written = trace.find("file written ./$$2.$$$\n");
  const size_t gameWritten = trace.find("file written ./$$i.$$$\n");
  EXPECT_LT(trace.find("vector 09h restored"), ship1Written);
  EXPECT_LT(ship1Written, ship2Written);
  EXPECT_LT(ship2Written, gameWritten);
  EXPECT_NE(gameWritten, std::string::npos);

  // Each ship's file is its record as it left: its own type, whatever weapons a death took.
  for (const auto& [name, type] : {std::pair{"$$1.$$$", 1}, std::pair{"$$2.$$$", 2}}) {
    const std::vector<uint8_t> ship = readBytes(dir / name);
    ASSERT_EQ(ship.size(), 40u) << name;
    EXPECT_EQ(ship[0], type) << name;
  }
  const std::vector<uint8_t> game = readBytes(dir / "$$i.$$$");
  ASSERT_EQ(game.size(), 29u);
  EXPECT_EQ(game[28], '2');
  const auto word = [&game](size_t i) { return wordAt(game, i); };
  // Credits, then per player lives, bombs and a score from the hits on the boss: none grew past
  // what the game brought, and both players scored.
  EXPECT_LE(word(0), 9);
  for (int player = 0; player < 2; ++player) {
    EXPECT_LE(word(1 + 3 * player), 9) << player;
    EXPECT_GE(word(2 + 3 * player), 0) << player;
    EXPECT_GT(word(3 + 3 * player), 0) << player;
  }
}

// A clear whose hand-over cannot be written (a file size limit of 0 stands for a full disk, even
// for root; so no trace, which could not be written either): a message, status 1, and no
// hand-over file left that the launcher could take for a clear.
TEST(Sortie2, AHandOverThatCannotBeWrittenLeavesNoFilesAndFails) {
  const fs::path dir = gameFolder(9, 9, 9);
  const ProgramRun run =
      clearStage(dir, {{"PELK_TRACE", ""}}, "sh -c 'trap \"\" XFSZ; ulimit -f 0; exec \"$0\" \"$@\"' ");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("could not be written"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("$$1.$$$ cannot be saved: too large"), std::string::npos) << run.output;
  EXPECT_FALSE(handoverLeft(dir));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("$$")) left.push_back(entry.path().filename());
  EXPECT_TRUE(left.empty()) << left.front();  // no temporary either
}

// The digitised song starts during start-up, but the main loop counts its restart interval from
// its own start: the song's first pass must last until the first restart, at every frame
// period up to the slowest the options allow (frame delay 25), so the music never falls silent.
TEST(Sortie2, TheDigitisedSongPlaysOnUntilItsFirstRestart) {
  for (const int delay : {15, 25}) {
    SCOPED_TRACE(delay);
    const fs::path dir = gameFolder();
    useArchive(dir, kEmptyScript);  // nothing spawns: the ship lives to see the restart
    const ProgramRun run = play("sortie2", dir, "", std::to_string(delay) + " 200 127 ./", {{"PELK_RUN_LIMIT", "64"}});
    ASSERT_EQ(run.status, 91) << run.output;
    std::vector<SoundStart> song;
    for (const SoundStart& s : soundStarts(readText(dir / "trace.txt")))
      if (s.voice == 0) song.push_back(s);
    ASSERT_EQ(song.size(), 2u) << "the start and the first restart";
    const double plays = song[0].length * 447 / 3579364.0;
    EXPECT_LE(song[1].at - song[0].at, plays);
    EXPECT_GT(song[1].at - song[0].at, 32480 * kTick) << "the restart counts from the main loop's start";
  }
}

}  // namespace
