// The stage-5 program, run headless as the launcher runs it: start-up, intro, the still stage,
// the clear and its hand-over, the end fades and the music, from what it leaves behind and what
// the trace and its screenshots show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <vector>

#include "pc/vga.h"
#include "tests/programs/png_read.h"
#include "tests/programs/run_program.h"
#include "tests/programs/stage_folder.h"

namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::vector<uint8_t>> kNoStage5Script = {{"stage51.scr", {}}, {"stage52.scr", {}}};

bool handoverLeft(const fs::path& dir) {
  return fs::exists(dir / "$$i.$$$") || fs::exists(dir / "$$1.$$$") || fs::exists(dir / "$$2.$$$");
}

double traceTime(const std::string& trace, const std::string& event) {
  std::smatch m;
  if (!std::regex_search(trace, m, std::regex("([0-9.]+) " + event))) return -1;
  return std::stod(m[1]);
}

RgbImage shot(const fs::path& path) {
  RgbImage image;
  EXPECT_TRUE(readPng(path.string(), image)) << path;
  return image;
}

// The screenshots' pixels in the box, row by row.
std::vector<uint32_t> region(const RgbImage& image, int left, int top, int right, int bottom) {
  std::vector<uint32_t> pixels;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) pixels.push_back(image.rgb[static_cast<size_t>(y * image.width + x)]);
  return pixels;
}

TEST(Sortie5StartUp, FailuresSayWhyEndNonZeroAndLeaveTheHandOverFiles) {
  const std::vector<StartUpFailure> cases = {
      {"too few arguments", "15 200 127", [](const fs::path&) {}, {}, "usage: "},
      {"no $$i.$$$", "15 200 127 ./", [](const fs::path& d) { fs::remove(d / "$$i.$$$"); }, {}, "$$i.$$$"},
      {"no map",
       "15 200 127 ./",
       [](const fs::path& d) {
         useArchive(d, {{"stage5.map", {}}});
       },
       {},
       "stage5.map"},
      {"mouse without a driver",
       "15 200 127 ./",
       [](const fs::path& d) { writeBytes(d / "pelk.cfg", config(1, 1, 1)); },
       {{"PELK_MOUSE", "0"}},
       "Mouse not installed..."},
  };
  expectStartUpFailures("sortie5", cases);
}

// Where the shared start-up mends what a faithful one would get wrong, shown on sortie5: a
// directory of any length, a player's missing ship file, and the digitised music without
// "null.mod" (no effect loaded, so the song is the bank's first sample: the keep-alive plays it).
TEST(Sortie5StartUp, LongFoldersMissingShipFilesAndNoModuleStillPlay) {
  {
    const fs::path dir = gameFolder();
    const std::string deep = std::string(150, 'd') + "/";
    fs::create_directories(dir / deep);
    for (const char* name : {"pelk.cfg", "$$i.$$$", "$$1.$$$"}) fs::rename(dir / name, dir / deep / name);
    const ProgramRun run = play("sortie5", dir, "3 press esc\n", "15 200 127 " + deep);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(fs::exists(dir / deep / "$$i.$$$")) << "the files of a long folder are found and deleted";
  }
  {
    const fs::path dir = gameFolder();
    fs::remove(dir / "$$1.$$$");
    const ProgramRun run = play("sortie5", dir, "3 press esc\n");
    EXPECT_EQ(run.status, 0) << run.output;
  }
  {
    const fs::path dir = gameFolder();
    useArchive(dir, {{"null.mod", {}}, {"stage51.scr", {}}, {"stage52.scr", {}}});
    const ProgramRun run = play("sortie5", dir, "", "15 200 127 ./", {{"PELK_RUN_LIMIT", "72"}});
    ASSERT_EQ(run.status, 91) << run.output;
    std::vector<SoundStart> song;
    for (const SoundStart& s : soundStarts(readText(dir / "trace.txt")))
      if (s.voice == 0) song.push_back(s);
    ASSERT_EQ(song.size(), 2u) << "the start and the keep-alive's first restart";
    EXPECT_EQ(song[0].length, song[1].length);
  }
}

// The intro fades the stage palette up from black: its first frame is black, its last shows the
// stage; the banner's "ready" comes 20 frames in.
TEST(Sortie5, TheIntroFadesUpFromBlack) {
  const fs::path dir = gameFolder();
  useArchive(dir, kNoStage5Script);
  writeBytes(dir / "pelk.cfg", config(0, 1));
  ProgramRun run = play("sortie5", dir, "4 press esc\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string trace = readText(dir / "trace.txt");
  const double start = traceTime(trace, "vector 09h set");
  ASSERT_GT(start, 0);
  const std::vector<SoundStart> sounds = soundStarts(trace);
  const auto ready = std::find_if(sounds.begin(), sounds.end(), [](const SoundStart& s) { return s.voice == 5; });
  ASSERT_NE(ready, sounds.end());
  EXPECT_NEAR(ready->at - start, 20 * 15 * kTick, 1.5 * 15 * kTick);

  newGameFiles(dir, 3, 0, 3);
  const std::string shots = std::to_string(start + 0.5 * 15 * kTick) + ":first.png," +
                            std::to_string(start + 80.5 * 15 * kTick) + ":last.png";
  run = play("sortie5", dir, "4 press esc\n", "15 200 127 ./", {{"PELK_SCREENSHOTS", shots}});
  ASSERT_EQ(run.status, 0) << run.output;
  const RgbImage first = shot(dir / "first.png"), last = shot(dir / "last.png");
  // One fade pass of 64 from black: no component above 63 / 64 of full, in 8-bit 4 or less.
  for (uint32_t p : first.rgb) ASSERT_LE(std::max({p >> 16 & 255, p >> 8 & 255, p & 255}), 4u);
  const auto bright = std::count_if(last.rgb.begin(), last.rgb.end(), [](uint32_t p) { return (p >> 8 & 255) > 80; });
  EXPECT_GT(bright, 256 * 200 / 2) << "the snow shows at the intro's end";

  // The ships have their keys from the start: player 1 holding "up" through the intro has
  // climbed by its end, so it steers in the loop's first frame.
  newGameFiles(dir, 3, 0, 3);
  run = play("sortie5", dir, "0.7 press up\n4 press esc\n", "15 200 127 ./", {{"PELK_SCREENSHOTS", shots}});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(shot(dir / "last.png").rgb, last.rgb) << "the ship moved in the intro";
}

// Esc and game over fade through red on all 256 entries to black, each pass waiting a tick, and
// leave no hand-over file.
TEST(Sortie5, EscAndGameOverFadeThroughRedOnEveryEntryAndLeaveNoFiles) {
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "game over");
    const fs::path dir = esc ? gameFolder() : gameFolder(0, 0, 0);
    useArchive(dir, kNoStage5Script);
    const std::string input = esc ? "4.0 press esc\n" : "";
    ProgramRun run = play("sortie5", dir, input);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(handoverLeft(dir));
    const std::string trace = readText(dir / "trace.txt");
    const double end = traceTime(trace, "vector 09h restored");
    // 128 passes, each at least a tick.
    const double fading = esc ? end - 4.0 : end - traceTime(trace, "vector 09h set") - 281 * 15 * kTick;
    EXPECT_GT(fading, 128 * kTick);
    if (!esc) continue;
    // The red fade's last pass, half way through the fades: every pixel red, entries 0 and 255 too.
    newGameFiles(dir, 3, 0, 3);
    std::string shots;
    const double middle = (4.0 + end) / 2;
    for (int i = 0; i < 24; ++i)
      shots += std::to_string(middle - 0.04 + i * 0.003) + ":red" + std::to_string(i) + ".png,";
    shots += std::to_string(end - 0.0005) + ":black.png";
    run = play("sortie5", dir, input, "15 200 127 ./", {{"PELK_SCREENSHOTS", shots}});
    ASSERT_EQ(run.status, 0) << run.output;
    const uint32_t red = uint32_t{pc::dacTo8(63)} << 16 | uint32_t{pc::dacTo8(10)} << 8 | pc::dacTo8(10);
    long mostRed = 0;
    for (int i = 0; i < 24; ++i) {
      const RgbImage image = shot(dir / ("red" + std::to_string(i) + ".png"));
      mostRed = std::max(mostRed, static_cast<long>(std::count(image.rgb.begin(), image.rgb.end(), red)));
    }
    EXPECT_EQ(mostRed, 256 * 200);
    const RgbImage black = shot(dir / "black.png");
    EXPECT_EQ(std::count(black.rgb.begin(), black.rgb.end(), 0u), 256 * 200);
  }
}

// Each device choice runs exactly one tick source; the looping MIDI song is the clock at half
// the kit's period, and the frame period follows it: 15 becomes 7, so the banner's "ready"
// comes 20 frames of 7 MIDI ticks in.
TEST(Sortie5, EachDeviceChoiceRunsExactlyOneTickSourceAndMidiHalvesThePeriod) {
  struct Devices {
    uint8_t music, sound;
    const char* mpu;
    int handlers;
  };
  for (const Devices d : {Devices{0, 0, "330", 1}, Devices{0, 1, "330", 1}, Devices{1, 1, "330", 1},
                          Devices{2, 1, "330", 2}, Devices{3, 0, "330", 2}, Devices{2, 1, "off", 1}}) {
    SCOPED_TRACE(std::to_string(d.music) + "/" + std::to_string(d.sound) + " MPU " + d.mpu);
    const fs::path dir = gameFolder();
    useArchive(dir, kNoStage5Script);
    writeBytes(dir / "pelk.cfg", config(d.music, d.sound));
    const ProgramRun run = play("sortie5", dir, "4 press esc\n", "15 200 127 ./", {{"PELK_MPU", d.mpu}});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string trace = readText(dir / "trace.txt");
    std::string vectors, expected;
    const std::regex vector("vector 08h (set|restored)");
    for (std::sregex_iterator i(trace.begin(), trace.end(), vector), end; i != end; ++i) vectors += (*i)[1].str() + " ";
    for (int h = 0; h < d.handlers; ++h) expected += "set restored ";
    EXPECT_EQ(vectors, expected);
    const bool midi = d.handlers == 2;
    EXPECT_EQ(trace.find("timer divisor 4250") != std::string::npos, midi);
    if (d.sound != 1) continue;
    const std::vector<SoundStart> sounds = soundStarts(trace);
    const auto ready = std::find_if(sounds.begin(), sounds.end(), [](const SoundStart& s) { return s.voice == 5; });
    ASSERT_NE(ready, sounds.end());
    const double frame = midi ? 7 * 4250 / 1193182.0 : 15 * kTick;
    EXPECT_NEAR(ready->at - traceTime(trace, "vector 09h set"), 20 * frame, 1.5 * frame);
  }
}

// The digitised song's first restart comes in the first frame past tick 39200 of the timer,
// on voices 0-3, and the song plays until then.
TEST(Sortie5, TheDigitisedSongRestartsFirstPastTick39200) {
  const fs::path dir = gameFolder();
  useArchive(dir, kNoStage5Script);
  const ProgramRun run = play("sortie5", dir, "", "15 200 127 ./", {{"PELK_RUN_LIMIT", "72"}});
  ASSERT_EQ(run.status, 91) << run.output;
  const std::string trace = readText(dir / "trace.txt");
  const double timerStart = traceTime(trace, "vector 08h set");
  std::vector<SoundStart> restart;
  std::vector<SoundStart> song;
  for (const SoundStart& s : soundStarts(trace))
    if (s.voice <= 3) song.push_back(s);
  ASSERT_EQ(song.size(), 8u) << "the start and one restart, each on voices 0-3";
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(song[static_cast<size_t>(v)].voice, v);
    EXPECT_EQ(song[static_cast<size_t>(4 + v)].voice, v);
    EXPECT_EQ(song[static_cast<size_t>(4 + v)].at, song[4].at);
  }
  EXPECT_GT(song[4].at - timerStart, 39200 * kTick);
  EXPECT_LT(song[4].at - timerStart, 39200 * kTick + 2 * 15 * kTick);
  EXPECT_GE(song[0].length * 447 / 3579364.0, song[4].at - song[0].at) << "no silence before the restart";
}

// From 7500 the map stands still while the boss fights over it: the ground in the screen's left
// strip stays the same across a second of play and a pause taken in it.
TEST(Sortie5, TheStillStageStandsThroughPlayAndAPause) {
  // Lives enough to outlast the boss's fire until the last screenshot.
  const fs::path dir = gameFolder(9, 0, 9);
  useArchive(dir, kNoStage5Script);
  writeBytes(dir / "pelk.cfg", config(0, 1));
  // A frame period of one tick: progress 7500 comes at about 13.5 s.
  const ProgramRun run = play("sortie5", dir,
                              "15.0 screenshot a.png\n15.2 press p\n15.25 release p\n15.6 screenshot b.png\n"
                              "16.0 press p\n16.05 release p\n16.5 screenshot c.png\n17 press esc\n",
                              "1 200 127 ./");
  ASSERT_EQ(run.status, 0) << run.output;
  const RgbImage a = shot(dir / "a.png"), b = shot(dir / "b.png"), c = shot(dir / "c.png");
  // The screen's left strip below the HUD: the boss's fire, its items and a ship's wreck may
  // cross it, but a ground that moved by a single line would change most of it.
  const auto differing = [](const std::vector<uint32_t>& p, const std::vector<uint32_t>& q) {
    size_t n = 0;
    for (size_t i = 0; i < p.size(); ++i) n += p[i] != q[i];
    return n;
  };
  const std::vector<uint32_t> strip = region(a, 0, 20, 48, 190);
  EXPECT_LT(differing(strip, region(b, 0, 20, 48, 190)), strip.size() / 20);
  EXPECT_LT(differing(strip, region(c, 0, 20, 48, 190)), strip.size() / 20);
  EXPECT_NE(a.rgb, shot(dir / "c.png").rgb) << "something on the screen moved";
}

// Two powered-up ships wait under the hull and shoot it down, bombing now and then, over the
// real map, with an empty script and through the whole level of the real two-ship script: the
// run-on, the tally, the fly-out (whoosh on voices 5-7) and the hand-over, each ship's file
// first and "$$i.$$$" last, ending in the stage's digit.
TEST(Sortie5, TwoShipsShootTheBossDownAndTheClearHandsOver) {
  for (const bool realScript : {false, true}) {
    SCOPED_TRACE(realScript ? "the real script" : "an empty script");
    const fs::path dir = gameFolder(9, 9, 9);
    if (!realScript) useArchive(dir, kNoStage5Script);
    writeBytes(dir / "pelk.cfg", config(0, 1));
    writeBytes(dir / "$$1.$$$", words({1, 13, 4, 0, 0, 3, 4, 3, 0, 0}));
    writeBytes(dir / "$$2.$$$", words({2, 5, 4, 0, 0, 3, 4, 3, 0, 1}));
    std::string input = "1.0 press x\n";
    const auto at = [](int ms) { return std::to_string(ms / 1000) + "." + std::to_string(1000 + ms % 1000).substr(1); };
    for (int ms = 1200; ms < 120000; ms += 40) {
      input += at(ms) + " press lalt\n" + at(ms + 10) + " release lalt\n";
      if (ms >= 11000 && ms % 1000 == 800)
        input += at(ms + 20) + " press lctrl\n" + at(ms + 20) + " press z\n" + at(ms + 30) + " release lctrl\n" +
                 at(ms + 30) + " release z\n";
    }
    const ProgramRun run = play("sortie5", dir, input, "1 200 127 ./", {{"PELK_RUN_LIMIT", "120"}});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string trace = readText(dir / "trace.txt");
    const std::vector<SoundStart> sounds = soundStarts(trace);
    bool whoosh = false;
    for (size_t i = 0; i + 2 < sounds.size(); ++i)
      whoosh |= sounds[i].voice == 5 && sounds[i + 1].voice == 6 && sounds[i + 2].voice == 7 &&
                sounds[i + 1].at == sounds[i].at && sounds[i + 2].at == sounds[i].at;
    EXPECT_TRUE(whoosh);
    const size_t ship1 = trace.find("file written ./$$1.$$$\n"), ship2 = trace.find("file written ./$$2.$$$\n");
    const size_t game = trace.find("file written ./$$i.$$$\n");
    EXPECT_LT(trace.find("vector 09h restored"), ship1);
    EXPECT_LT(ship1, ship2);
    EXPECT_LT(ship2, game);
    ASSERT_NE(game, std::string::npos);
    for (const char* name : {"$$1.$$$", "$$2.$$$"}) EXPECT_EQ(readBytes(dir / name).size(), 40u) << name;
    const std::vector<uint8_t> handover = readBytes(dir / "$$i.$$$");
    ASSERT_EQ(handover.size(), 29u);
    EXPECT_EQ(handover[28], 0x35);
    const auto word = [&handover](int i) {
      return static_cast<int32_t>(handover[4 * i] | handover[4 * i + 1] << 8 | handover[4 * i + 2] << 16 |
                                  handover[4 * i + 3] << 24);
    };
    // Over the empty script nobody needs a credit; through the level's waves the ships, which
    // only wait under the boss, spend some, but the game never ends.
    if (realScript)
      EXPECT_GT(word(0), 0) << "credits left";
    else
      EXPECT_EQ(word(0), 9) << "nobody needed a credit";
    for (int player = 0; player < 2; ++player) {
      EXPECT_GT(word(1 + 3 * player), 0) << "the ships outlasted the boss's fire";
      EXPECT_GT(word(3 + 3 * player), 0) << "both players scored on the hull";
    }
  }
}

}  // namespace
