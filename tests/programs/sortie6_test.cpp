// The stage-6 program, run headless as the launcher runs it: its start-up, its end fades, the
// ships' keys, the music's keep-alive, the distance events with pauses in the way, and the whole
// stage with both bosses to the hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "formats/frame.h"
#include "frames/stageflow.h"
#include "pc/vga.h"
#include "tests/programs/golden_trace.h"
#include "tests/programs/png_read.h"
#include "tests/programs/run_program.h"
#include "tests/programs/stage_folder.h"
#include "tests/programs/whole_stage_run.h"

namespace fs = std::filesystem;

namespace {

// The frame period the tests run at, in seconds.
constexpr double kPeriod = 15 * kTick;

// Stage 6's distances (sortie6/distance_director.h) and the first progress of the main loop:
// the first screen's 200 lines and the intro's 81.
constexpr int kLoopStartProgress = 281;
constexpr int kMidBossAt = 6500;
constexpr int kMidBossHold = 7650;
constexpr int kFinalBossHold = 7950;

// The start of the main loop's first frame: the intro's "ready.wav" (its first sound on voice 5)
// comes in its 20th frame, which ends without waiting, and 60 paced frames follow it.
double loopStart(const std::string& trace) {
  for (const SoundStart& s : soundStarts(trace))
    if (s.voice == 5) return s.at + 60 * kPeriod;
  return -1;
}

// The start of the loop frame that begins at `progress` when nothing has held the scroll.
double frameAt(double start, int progress) { return start + (progress - kLoopStartProgress) * kPeriod; }

// A boss's death: both booms and the blast at once on voices 5, 6 and 7, twice in its frame
// (a burning boss's blasts and sparks may start on those voices together too, but once; the
// fly-out's whoosh plays one sample on all three). The times, each once.
std::vector<double> bossDeaths(const std::string& trace) {
  const std::vector<SoundStart> s = soundStarts(trace);
  std::vector<double> deaths;
  auto blastsAt = [&](size_t i) {
    return s[i].voice == 5 && s[i + 1].voice == 6 && s[i + 2].voice == 7 && s[i + 1].at == s[i].at &&
           s[i + 2].at == s[i].at && !(s[i].length == s[i + 1].length && s[i + 1].length == s[i + 2].length);
  };
  for (size_t i = 0; i + 2 < s.size(); ++i) {
    if (!blastsAt(i) || (!deaths.empty() && deaths.back() == s[i].at)) continue;
    for (size_t k = i + 3; k + 2 < s.size() && s[k].at == s[i].at; ++k)
      if (blastsAt(k) && s[k].length == s[i].length && s[k + 1].length == s[i + 1].length &&
          s[k + 2].length == s[i + 2].length) {
        deaths.push_back(s[i].at);
        break;
      }
  }
  return deaths;
}

// The fly-out's whoosh: one sample started on voices 5, 6 and 7 in one frame, the first after
// `after`; -1 when there is none.
double flyOutAfter(const std::string& trace, double after) {
  const std::vector<SoundStart> s = soundStarts(trace);
  for (size_t i = 0; i + 2 < s.size(); ++i)
    if (s[i].at > after && s[i].voice == 5 && s[i + 1].voice == 6 && s[i + 2].voice == 7 && s[i + 1].at == s[i].at &&
        s[i + 2].at == s[i].at && s[i].length == s[i + 1].length && s[i + 1].length == s[i + 2].length)
      return s[i].at;
  return -1;
}

std::string at(double seconds, const std::string& what) { return std::to_string(seconds) + " " + what + "\n"; }

// A map entry of the right form and tiles but not the main map's size.
std::vector<uint8_t> smallMap() {
  std::vector<uint8_t> bytes = words({20, 100});
  bytes.resize(bytes.size() + 20 * 100 * 4, 0);
  return bytes;
}

TEST(Sortie6StartUp, TwoLayerFailuresSayWhyEndNonZeroAndLeaveTheHandOverFiles) {
  // The failures every stage program shares are held over all three (stage_programs_test.cpp);
  // these are stage 6's two-layer playfield's own.
  const std::vector<StartUpFailure> cases = {
      {"no upper map",
       "15 200 127 ./",
       [](const fs::path& d) {
         useArchive(d, {{"sortie6up.map", {}}});
       },
       {},
       "sortie6up.map"},
      {"an upper map of another size",
       "15 200 127 ./",
       [](const fs::path& d) {
         useArchive(d, {{"sortie6up.map", smallMap()}});
       },
       {},
       "sortie6up.map"},
      {"no tiles",
       "15 200 127 ./",
       [](const fs::path& d) {
         useArchive(d, {{"sortie6.til", {}}});
       },
       {},
       "sortie6.til"},
  };
  expectStartUpFailures("sortie6", cases);
}

// The video mode and the first screen come before the old hand-over files go, and the keyboard
// is taken last. The stage palette is loaded without a fill: the colours stay black from the
// start-up's fade, and the intro's first frame has barely begun to fade up from black.
TEST(Sortie6StartUp, TheScreenComesBeforeTheFilesGoAndTheKeyboardLast) {
  const fs::path dir = gameFolder(3, 3);
  const ProgramRun run = play("sortie6", dir, "0.6 screenshot first.png\n4 press esc\n");
  ASSERT_EQ(run.status, 0) << run.output;
  RgbImage picture;
  ASSERT_TRUE(readPng((dir / "first.png").string(), picture));
  uint32_t brightest = 0;
  for (const uint32_t p : picture.rgb) brightest = std::max({brightest, p >> 16 & 255, p >> 8 & 255, p & 255});
  EXPECT_LT(brightest, 16u) << "dark blue would be " << static_cast<int>(pc::dacTo8(30));
  const std::string trace = readText(dir / "trace.txt");
  EXPECT_LT(traceTime(trace, "vector 09h set"), 0.6);
  const size_t mode = trace.find("mode 13h\n");
  const size_t first = trace.find("file deleted ./$$1.$$$\n");
  const size_t second = trace.find("file deleted ./$$2.$$$\n");
  const size_t game = trace.find("file deleted ./$$i.$$$\n");
  const size_t keyboard = trace.find("vector 09h set\n");
  ASSERT_NE(mode, std::string::npos);
  ASSERT_NE(keyboard, std::string::npos);
  EXPECT_LT(mode, first);
  EXPECT_LT(first, second);
  EXPECT_LT(second, game);
  EXPECT_LT(game, keyboard);
}

// Stage 6 has no warp: the ships handed over fly from the first frames of play. Player 1's left
// key, pressed early in the loop, moves the picture against a run without it.
TEST(Sortie6, TheHandedOverShipsSteerFromTheFirstFramesOfPlay) {
  const fs::path still = gameFolder();
  ProgramRun run = play("sortie6", still, "3.2 screenshot a.png\n4 press esc\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string trace = readText(still / "trace.txt");
  const double start = loopStart(trace);
  ASSERT_GT(start, 2.0);
  ASSERT_LT(start, 3.0);
  const fs::path steered = gameFolder();
  run = play("sortie6", steered, at(start + kPeriod / 2, "press left") + "3.2 screenshot a.png\n4 press esc\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::regex shot("screenshot a.png ([0-9a-f]+)");
  std::smatch a, b;
  const std::string steeredTrace = readText(steered / "trace.txt");
  ASSERT_TRUE(std::regex_search(trace, a, shot));
  ASSERT_TRUE(std::regex_search(steeredTrace, b, shot));
  EXPECT_NE(a[1], b[1]);
}

// The digitised song's first restart comes in the first frame past tick 37520, counted from the
// timer's start (its handler's installation), and plays the song whatever id the bank gave it:
// without "null.mod" no effect is loaded and the song is id 0. Each restart comes up to a frame
// late and the next interval counts from there, so the song plays on past each of the first two
// restarts: no silence between one start and the next.
TEST(Sortie6, TheMusicRestartsFirstPastTick37520WithTheSongsOwnId) {
  for (const bool nullModule : {true, false}) {
    SCOPED_TRACE(nullModule ? "with null.mod" : "without null.mod");
    const fs::path dir = gameFolder();
    auto replaced = kEmptyStage6Script;
    if (!nullModule) replaced["null.mod"] = {};
    useArchive(dir, replaced);
    const ProgramRun run = play("sortie6", dir, "", "15 200 127 ./", {{"PELK_RUN_LIMIT", "140"}});
    ASSERT_EQ(run.status, 91) << run.output;
    const std::string trace = readText(dir / "trace.txt");
    std::vector<SoundStart> song;
    for (const SoundStart& s : soundStarts(trace))
      if (s.voice == 0) song.push_back(s);
    ASSERT_EQ(song.size(), 3u) << "the start and the first two restarts";
    EXPECT_EQ(song[0].length, 546458);
    const double timerStart = traceTime(trace, "vector 08h set");
    ASSERT_GT(timerStart, 0);
    EXPECT_GT(song[1].at, timerStart + 37520 * kTick);
    EXPECT_LT(song[1].at, timerStart + 37520 * kTick + kPeriod + kTick);
    for (size_t i = 1; i < song.size(); ++i) {
      EXPECT_EQ(song[i].length, song[0].length);
      EXPECT_GT(song[i].at - song[i - 1].at, 37520 * kTick) << "restart " << i;
      EXPECT_GE(song[i - 1].length * 447 / 3579364.0, song[i].at - song[i - 1].at)
          << "the song ran out before restart " << i;
    }
  }
}

// The screen x of the pause sign's leftmost opaque column in a picture in "pelk.pal": the place
// where most of the sign's pixels show its colours (the upper layer may hide a few); -1 when
// nowhere shows most of them.
int pauseSignX(const RgbImage& shot, const std::vector<uint8_t>& dac) {
  struct Pixel {
    int row, column;
    uint32_t rgb;
  };
  std::vector<Pixel> sign;
  int firstColumn = 1 << 30;
  const CompiledSprite& sprite = *frames::stageflow::pauseSign.sprite;
  for (int r = 0; r < sprite.runCount; ++r) {
    const SpriteRun& run = sprite.runs[r];
    for (int k = 0; k < run.length; ++k) {
      const uint8_t* c = dac.data() + 3 * sprite.pixels[run.first + k];
      sign.push_back({run.row, run.column + k,
                      uint32_t{pc::dacTo8(c[0])} << 16 | uint32_t{pc::dacTo8(c[1])} << 8 | pc::dacTo8(c[2])});
      firstColumn = std::min(firstColumn, run.column + k);
    }
  }
  int bestX = -1;
  size_t best = sign.size() * 9 / 10;
  // The sign stands at line 80: its rows lie somewhere in 40 … 120.
  for (int y = 40 - 64; y < 120; ++y)
    for (int x = -firstColumn - 64; x < shot.width; ++x) {
      size_t same = 0;
      for (const Pixel& p : sign) {
        const int px = x + p.column, py = y + p.row;
        if (px >= 0 && py >= 0 && px < shot.width && py < shot.height &&
            shot.rgb[static_cast<size_t>(py * shot.width + px)] == p.rgb)
          ++same;
      }
      if (same > best) {
        best = same;
        bestX = x + firstColumn;
      }
    }
  return bestX;
}

// The pause sign stands at cameraX + 128 in the playfield, which the screen shows from
// cameraX / 2 + 16: 16 pixels left of its place at the camera's middle when the camera is held
// at 0, 16 right of it at 63.
TEST(Sortie6, ThePauseSignKeepsItsOffsetFromTheCamera) {
  const fs::path dir = gameFolder();
  const std::vector<uint8_t> dac = archiveEntry(dir, "pelk.pal");
  ASSERT_EQ(dac.size(), 768u);
  const struct {
    const char* key;
    int shift;
  } cases[] = {{nullptr, 0}, {"left", -16}, {"right", 16}};
  int middle = -1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key != nullptr ? c.key : "still");
    newGameFiles(dir, 3, 0, 3);
    std::string input = c.key != nullptr ? at(3.0, std::string("press ") + c.key) : "";
    input += "4.0 press p\n4.01 release p\n4.3 screenshot paused.png\n4.5 press p\n4.51 release p\n5 press esc\n";
    const ProgramRun run = play("sortie6", dir, input);
    ASSERT_EQ(run.status, 0) << run.output;
    RgbImage shot;
    ASSERT_TRUE(readPng((dir / "paused.png").string(), shot));
    const int x = pauseSignX(shot, dac);
    ASSERT_GE(x, 0) << "no pause sign in the picture";
    if (c.key == nullptr)
      middle = x;
    else
      EXPECT_EQ(x - middle, c.shift);
  }
}

// The lives each standing ship of a whole-stage run brings. The two-ship script's turrets and
// bunkers stand off the columns where steering players wait, which are the columns these ships
// never leave: their fire no longer silences the guns, and a lost ship comes back at its
// weakest, so each loses some twenty lives before the final boss dies. Nine were not enough: in
// the cease-fire no bomb key continues a player, and both ran out under the mid-boss.
constexpr int32_t kStandingShipLives = 99;

// The whole stage with its real scripts, as two powered ships fly it, firing and bombing, with
// `events` among their keys; nobody fires from 160 s to 205 s, so the mid-boss lives on into the
// hold at 7650.
ProgramRun flyStage6(const fs::path& dir, const std::vector<InputEvent>& events) {
  prepareWholeStage(dir, PELK_ARCHIVE, events, {.from = 160, .to = 205}, kStandingShipLives);
  return runProgram(shellWord(SORTIE6) + " 15 200 127 ./",
                    {{"PELK_HOST", "headless"},
                     {"PELK_TRACE", "trace.txt"},
                     {"PELK_INPUT", "input.txt"},
                     {"PELK_RUN_LIMIT", std::to_string(kWholeStageRunLimit)}},
                    dir);
}

// The loop's start in a run of the whole stage, as every run with the same start-up has it.
double wholeStageLoopStart() {
  static const double start = [] {
    const fs::path dir = freshDirectory();
    prepareWholeStage(dir, PELK_ARCHIVE, {{.at = 4, .what = "press esc"}}, {}, kStandingShipLives);
    runProgram(shellWord(SORTIE6) + " 15 200 127 ./",
               {{"PELK_HOST", "headless"}, {"PELK_TRACE", "trace.txt"}, {"PELK_INPUT", "input.txt"}}, dir);
    return loopStart(readText(dir / "trace.txt"));
  }();
  return start;
}

// Both bosses die, each ending its hold: the mid-boss after the scroll stood at 7650 for it, the
// final boss at least the 300 lines to 7950 later; then the clear hands over, "$$i.$$$" last.
void expectBothHoldsEndedAndTheHandOver(const fs::path& dir, const ProgramRun& run, double start) {
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string trace = readText(dir / "trace.txt");
  const std::vector<double> deaths = bossDeaths(trace);
  ASSERT_EQ(deaths.size(), 2u);
  EXPECT_GT(deaths[0], frameAt(start, kMidBossHold) + 1.0) << "the mid-boss outlived the scroll's arrival at 7650";
  EXPECT_GE(deaths[1] - deaths[0], (kFinalBossHold - kMidBossHold) * kPeriod);
  const double clear = traceTime(trace, "vector 09h restored");
  EXPECT_GT(clear, deaths[1]);
  const double flyOut = flyOutAfter(trace, deaths[1]);
  EXPECT_GT(flyOut, deaths[1]) << "the fly-out's whoosh on voices 5-7 after the final boss's death";
  EXPECT_LT(flyOut, clear);

  const size_t ship1 = trace.find("file written ./$$1.$$$\n");
  const size_t ship2 = trace.find("file written ./$$2.$$$\n");
  const size_t game = trace.find("file written ./$$i.$$$\n");
  ASSERT_NE(game, std::string::npos);
  EXPECT_LT(ship1, game);
  EXPECT_LT(ship2, game);
  EXPECT_EQ(trace.find("file written", game + 1), std::string::npos);
  EXPECT_EQ(readBytes(dir / "$$1.$$$").size(), 40u);
  EXPECT_EQ(readBytes(dir / "$$2.$$$").size(), 40u);
  const std::vector<uint8_t> handover = readBytes(dir / "$$i.$$$");
  ASSERT_EQ(handover.size(), 29u);
  EXPECT_EQ(handover.back(), 0x36);
}

// With a picture of each fight, kept for a reviewer beside the other pictures of the build: the
// mid-boss in its hold after the cease-fire, the final boss with its pods in its hold.
TEST(Sortie6WholeStage, BothBossesDieEachEndingItsHoldAndTheClearHandsOverWithSix) {
  const double start = wholeStageLoopStart();
  const fs::path dir = freshDirectory();
  const ProgramRun run =
      flyStage6(dir, {{.at = 207, .what = "screenshot hold.png"}, {.at = 240, .what = "screenshot final.png"}});
  expectBothHoldsEndedAndTheHandOver(dir, run, start);
  expectGoldenTrace("stage6_whole_stage", readText(dir / "trace.txt"));
  fs::create_directories(PELK_ART_DIR);
  for (const auto& [shot, kept] :
       {std::pair{"hold.png", "sortie6-mid-boss-fight.png"}, std::pair{"final.png", "sortie6-final-boss-fight.png"}}) {
    ASSERT_TRUE(fs::exists(dir / shot)) << shot;
    fs::copy_file(dir / shot, fs::path(PELK_ART_DIR) / kept, fs::copy_options::overwrite_existing);
  }
}

// P pressed so that the pause comes in the frame that begins at 6500: its one frame scrolls a
// line, and the mid-boss still comes on the next.
TEST(Sortie6WholeStage, APauseAt6500StillBringsTheMidBoss) {
  const double start = wholeStageLoopStart();
  const double pauseAt = frameAt(start, kMidBossAt) - kPeriod / 2;
  const fs::path dir = freshDirectory();
  const ProgramRun run = flyStage6(dir, {{.at = pauseAt, .what = "press p"},
                                         {.at = pauseAt + 0.01, .what = "release p"},
                                         {.at = pauseAt + 1, .what = "press p"},
                                         {.at = pauseAt + 1.01, .what = "release p"}});
  expectBothHoldsEndedAndTheHandOver(dir, run, start + 1);
}

// A pause in the hold at 7650, the mid-boss alive: the pause's frame stands still, so the hold
// goes on until the mid-boss dies.
TEST(Sortie6WholeStage, APauseInAHoldKeepsIt) {
  const double start = wholeStageLoopStart();
  const double pauseAt = frameAt(start, kMidBossHold) + 2;
  const fs::path dir = freshDirectory();
  const ProgramRun run = flyStage6(dir, {{.at = pauseAt, .what = "press p"},
                                         {.at = pauseAt + 0.01, .what = "release p"},
                                         {.at = pauseAt + 1, .what = "press p"},
                                         {.at = pauseAt + 1.01, .what = "release p"}});
  expectBothHoldsEndedAndTheHandOver(dir, run, start + 1);
}

// Without a stage script no final boss ever comes: past the mid-boss the stage holds at 7950 as
// designed, until Esc; nothing is handed over.
TEST(Sortie6WholeStage, WithoutAScriptTheStageHoldsAt7950UntilEsc) {
  const fs::path dir = freshDirectory();
  prepareWholeStage(dir, PELK_ARCHIVE, {{.at = 400, .what = "press esc"}}, {.from = 160, .to = 205});
  useArchive(dir, kEmptyStage6Script);
  const ProgramRun run = runProgram(shellWord(SORTIE6) + " 15 200 127 ./",
                                    {{"PELK_HOST", "headless"},
                                     {"PELK_TRACE", "trace.txt"},
                                     {"PELK_INPUT", "input.txt"},
                                     {"PELK_RUN_LIMIT", std::to_string(kWholeStageRunLimit)}},
                                    dir);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string trace = readText(dir / "trace.txt");
  EXPECT_EQ(bossDeaths(trace).size(), 1u) << "the mid-boss alone";
  EXPECT_GT(traceTime(trace, "vector 09h restored"), 400.0);
  EXPECT_FALSE(handoverLeft(dir));
}

// The waves with their real scripts, as two ships fly them steering to and fro and firing: the
// stage plays on to the mid-boss, Esc then ends it cleanly and leaves no hand-over file. The
// pictures of the first waves, the first gunship's and the mid-boss's coming go to the build's
// art folder for a reviewer.
TEST(Sortie6WholeStage, TwoSteeringShipsFlyTheWavesToTheMidBossAndEscEndsCleanly) {
  const double start = wholeStageLoopStart();
  const double midBoss = frameAt(start, kMidBossAt);
  std::vector<InputEvent> events;
  for (double t = 9.0; t < midBoss; t += 2.0) {
    const bool left = static_cast<int>(t) % 4 == 1;
    events.push_back({t, left ? "press left" : "press right"});
    events.push_back({t + 0.8, left ? "release left" : "release right"});
    events.push_back({t + 0.1, left ? "press l" : "press j"});
    events.push_back({t + 0.9, left ? "release l" : "release j"});
  }
  const char* shots[3] = {"sortie6-play-first-waves.png", "sortie6-play-first-gunship.png",
                          "sortie6-play-mid-boss.png"};
  events.push_back({frameAt(start, 700), std::string("screenshot ") + shots[0]});
  events.push_back({frameAt(start, 3535), std::string("screenshot ") + shots[1]});
  events.push_back({midBoss + 1.5, std::string("screenshot ") + shots[2]});
  events.push_back({midBoss + 2.0, "press esc"});
  const fs::path dir = freshDirectory();
  prepareWholeStage(dir, PELK_ARCHIVE, events);
  const ProgramRun run =
      runProgram(shellWord(SORTIE6) + " 15 200 127 ./",
                 {{"PELK_HOST", "headless"}, {"PELK_TRACE", "trace.txt"}, {"PELK_INPUT", "input.txt"}}, dir);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_GT(traceTime(readText(dir / "trace.txt"), "vector 09h restored"), midBoss + 2.0);
  EXPECT_FALSE(handoverLeft(dir));
  fs::create_directories(PELK_ART_DIR);
  for (const char* shot : shots) {
    RgbImage picture;
    ASSERT_TRUE(readPng((dir / shot).string(), picture)) << shot;
    EXPECT_EQ(picture.width, 256) << shot;
    EXPECT_EQ(picture.height, 200) << shot;
    fs::copy_file(dir / shot, fs::path(PELK_ART_DIR) / shot, fs::copy_options::overwrite_existing);
  }
}

}  // namespace
