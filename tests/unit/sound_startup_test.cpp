// The sound and music start-up and shutdown over every device set-up and every way its data can
// be missing or broken: exactly one handler keeps the game's clock from start-up to shutdown,
// the frame period is divided only when the looping song plays, and shutdown gives the timer
// back to the BIOS.
#include "engine/sound_startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "engine/midi_player.h"
#include "engine/mpu401.h"
#include "engine/stage_flow.h"
#include "pc/bios.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/options.h"
#include "pc/pit.h"
#include "pc/soundkit_probe.h"
#include "tests/test_root.h"
#include "tests/unit/smf_builder.h"
#include "tools/archive/archive_builder.h"
#include "tools/files/wav_file.h"
#include "tools/sound/null_module.h"

namespace {

using smf::Bytes;

constexpr const char* kEffects[] = {"a.wav", "b.wav"};
constexpr SoundProgram kProgram{
    kEffects, "music.wav", 100000, {"once.mid", "loop.mid"}, {"once_p.mid", "loop_p.mid"}, 65535, 3};

enum class Data { ok, missing, broken, endless };
enum class Clock { kit, bare, midi };

struct Row {
  uint8_t music;
  uint8_t sound;
  bool nullMod;
  bool mpu;
  Data once;
  Data looping;
  bool cardAnswers;
  Clock clock;
};

// The one-shot song: General MIDI System On, then its end a few ticks later.
Bytes onceSong() {
  return smf::file(100, {smf::track({smf::tempo(0, 534000), smf::event(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}),
                                     smf::event(10, {0xB0, 7, 100}), smf::endOfTrack(10)})});
}

// A damaged one-shot song: its first event lies 0x0FFFFFFF ticks away, hours at any tempo.
Bytes endlessSong() {
  return smf::file(100, {smf::track({smf::event(0x0FFFFFFF, {0xB0, 7, 100}), smf::endOfTrack(10)})});
}

Bytes loopSong() {
  return smf::file(100, {smf::track({smf::tempo(0, 534000), smf::event(0, {0x90, 64, 100}),
                                     smf::event(300, {0x80, 64, 0}), smf::endOfTrack(99)})});
}

std::string describe(const Row& r) {
  const char* data[] = {"ok", "missing", "broken", "endless"};
  return "music " + std::to_string(r.music) + ", sound " + std::to_string(r.sound) + (r.nullMod ? ", null.mod" : "") +
         (r.mpu ? ", MPU" : ", no MPU") + ", once " + data[static_cast<int>(r.once)] + ", looping " +
         data[static_cast<int>(r.looping)] + (r.cardAnswers ? "" : ", no card answers");
}

class SoundStartupTest : public ::testing::Test {
 protected:
  void TearDown() override {
    stopSound();
    closeArchive();
  }

  // An archive with what the row has, opened; the PC powered on with or without the MPU-401.
  void prepare(const Row& r, uint32_t freeKb = 8192) {
    pc::HostOptions options;
    options.mpuPort = r.mpu ? 0x330 : 0;
    options.dpmiFreeKb = freeKb;
    pc::resetForTest(options);
    std::vector<ArchiveInput> inputs;
    const auto add = [&](const char* name, Bytes bytes) { inputs.push_back({name, std::move(bytes), name}); };
    if (r.nullMod) add("null.mod", nullModule());
    add("a.wav", encodeWav(std::vector<uint8_t>(100, 0xC0), 8000));
    add("b.wav", encodeWav(std::vector<uint8_t>(100, 0x40), 8000));
    add("music.wav", encodeWav(std::vector<uint8_t>(8000, 0xA0), 8000));
    const auto song = [&](const char* name, Data d, Bytes good) {
      if (d == Data::missing) return;
      if (d == Data::broken) good[1] = 'X';
      if (d == Data::endless) good = endlessSong();
      add(name, std::move(good));
    };
    song("once.mid", r.once, onceSong());
    song("once_p.mid", r.once, onceSong());
    song("loop.mid", r.looping, loopSong());
    song("loop_p.mid", r.looping, loopSong());
    Bytes archive;
    std::string why;
    ASSERT_TRUE(buildArchive(inputs, archive, why)) << why;
    const auto dir = testRoot() / "startup";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "tavrel.res").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    ASSERT_TRUE(openArchive(path.c_str())) << archiveFailure();
  }

  static Config config(const Row& r) {
    Config c;
    c.musicDevice = r.music;
    c.soundDevice = r.sound;
    c.sbPort = r.cardAnswers ? 0x220 : 0x240;
    return c;
  }
};

TEST_F(SoundStartupTest, ExactlyOneHandlerKeepsTheClockInEverySetUp) {
  using enum Data;
  using enum Clock;
  const Row rows[] = {
      // Neither sound nor music: the bare tick timer, whatever the sound byte says.
      {0, 0, true, true, ok, ok, true, bare},
      {0, 7, true, true, ok, ok, true, bare},
      // Effects only: the mixer's own timer, also where no card answers.
      {0, 1, true, true, ok, ok, true, kit},
      {0, 1, false, true, ok, ok, true, kit},
      {0, 1, true, true, ok, ok, false, kit},
      // The digitised song.
      {1, 0, true, true, ok, ok, true, kit},
      {1, 1, true, true, ok, ok, true, kit},
      {1, 7, false, false, missing, missing, false, kit},
      // MIDI: the looping song's handler only when it starts.
      {2, 1, true, true, ok, ok, true, midi},
      {2, 0, true, true, ok, ok, true, midi},
      {3, 7, true, true, ok, ok, true, midi},
      {2, 1, true, true, ok, ok, false, midi},
      {2, 1, true, true, missing, ok, true, midi},
      {2, 1, true, true, broken, ok, true, midi},
      {2, 1, true, true, ok, missing, true, kit},
      {2, 1, true, true, ok, broken, true, kit},
      {3, 1, true, true, ok, broken, false, kit},
      {2, 1, true, true, broken, broken, true, kit},
      {2, 0, true, true, missing, missing, true, kit},
      {2, 1, true, false, ok, ok, true, kit},
      {3, 0, false, false, ok, ok, false, kit},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(describe(r));
    prepare(r);
    SoundBank bank;
    ::testing::internal::CaptureStderr();
    const int32_t divisor = startSound(kProgram, {config(r), 200, 127}, nullptr, bank);
    ::testing::internal::GetCapturedStderr();

    // Effects only with the Sound Blaster (1, nothing else) and "null.mod"; the digitised song after them.
    EXPECT_EQ(bank.count, (r.sound == 1 && r.nullMod ? 2 : 0) + (r.music == 1 ? 1 : 0));
    EXPECT_EQ(midiStarted, r.clock == midi);
    EXPECT_EQ(framePeriodFor(15, divisor), r.clock == midi ? 5 : 15);
    const InterruptHandler handler = getVector(0x08);
    EXPECT_NE(handler, pc::biosTimerHandler);
    EXPECT_EQ(handler == midiTimerIsr, r.clock == midi);
    // Past the song's tempo event, a second counts the ticks of one handler at its rate.
    for (const int32_t first = tickCount; tickCount - first < 20;) idle();
    EXPECT_EQ(pc::pitDivisor(), r.clock == midi ? 6375 : 2125);
    const int32_t ticks = tickCount;
    const int64_t start = pc::now();
    while (pc::now() - start < pc::kNsPerSecond) idle();
    EXPECT_NEAR(tickCount - ticks, r.clock == midi ? 187 : 561, 1);
    EXPECT_EQ(midiPlaying, r.clock == midi);

    stopSound();
    EXPECT_EQ(pc::pitDivisor(), 65536);
    EXPECT_EQ(getVector(0x08), pc::biosTimerHandler);
    EXPECT_EQ(midiStarted, 0);
    stopSound();  // twice is harmless
    EXPECT_EQ(getVector(0x08), pc::biosTimerHandler);
    closeArchive();
  }
}

// The one-shot song is played at master volume 0 and waited for; the looping one then plays
// at half the music volume and starts over at its end.
TEST_F(SoundStartupTest, TheOneShotSongIsWaitedForAndTheLoopingSongKeepsTheClock) {
  const Row r{2, 1, true, true, Data::ok, Data::ok, true, Clock::midi};
  prepare(r);
  SoundBank bank;
  (void)startSound(kProgram, {config(r), 200, 127}, nullptr, bank);
  EXPECT_EQ(midiLoopLimit, 65535);
  EXPECT_EQ(midiPlayCount, 1);
  EXPECT_EQ(midiChannelVolume[0], 100) << "the one-shot song's controller was played";
  EXPECT_EQ(midiMasterVolume, 63);
  // 2000 ticks hold five plays of the 400-tick song: it starts over and the clock runs on.
  const int32_t ticks = tickCount;
  while (tickCount - ticks < 2000) idle();
  EXPECT_EQ(midiPlayCount, 5);
  EXPECT_EQ(midiPlaying, 1);
  stopSound();
}

// Mend: a frame of period 0 (frame delay 0, or 1 halved by the looping song) that touched no
// port took no time on the PC, so the game ran frame after frame at one instant and no tick, key
// or close ever came. Each such frame now waits for what falls due next: a tick at the latest.
TEST_F(SoundStartupTest, FramesOfNoPeriodStillLetTheClockRun) {
  const Row midi{2, 1, true, true, Data::ok, Data::ok, true, Clock::midi};
  prepare(midi);
  SoundBank bank;
  const int32_t framePeriod = framePeriodFor(1, startSound(kProgram, {config(midi), 200, 127}, nullptr, bank));
  ASSERT_EQ(framePeriod, 0) << "the song's clock divides delay 1 down to nothing";
  const int32_t ticks = tickCount;
  for (int frame = 0; frame < 100; ++frame) waitFramePeriod(tickCount, framePeriod);
  EXPECT_GT(tickCount - ticks, 0);
  EXPECT_LE(tickCount - ticks, 100) << "no more than a tick a frame";
  stopSound();
}

// Mend: a set-up song that never ends held the start-up for ever (in the window, a black screen).
// It is cut after a few seconds with a word, and the looping song keeps the clock as ever.
TEST_F(SoundStartupTest, ASetUpSongThatNeverEndsHoldsTheStartUpAFewSecondsAtMost) {
  const Row r{2, 1, true, true, Data::endless, Data::ok, true, Clock::midi};
  prepare(r);
  SoundBank bank;
  const int64_t before = pc::now();
  ::testing::internal::CaptureStderr();
  (void)startSound(kProgram, {config(r), 200, 127}, nullptr, bank);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_LE(pc::now() - before, 6 * pc::kNsPerSecond);
  EXPECT_GE(pc::now() - before, 5 * pc::kNsPerSecond);
  EXPECT_NE(said.find("once.mid did not end within 5 seconds"), std::string::npos) << said;
  EXPECT_EQ(midiPlaying, 1);
  EXPECT_EQ(midiPlayCount, 1);
  stopSound();
}

TEST_F(SoundStartupTest, TheDigitisedSongTakesTheIdTheBankGaveItAndPlaysOnTheMusicVoices) {
  const struct {
    uint8_t sound;
    bool nullMod;
    uint32_t freeKb;
    int32_t id;
  } cases[] = {{1, true, 8192, 2}, {1, false, 8192, 0}, {0, true, 8192, 0}, {1, true, 100, -1}};
  for (const auto& c : cases) {
    const Row r{1, c.sound, c.nullMod, true, Data::ok, Data::ok, true, Clock::kit};
    SCOPED_TRACE(describe(r) + ", " + std::to_string(c.freeKb) + " KB free");
    prepare(r, c.freeKb);
    SoundBank bank;
    (void)startSound(kProgram, {config(r), 200, 127}, nullptr, bank);
    EXPECT_EQ(musicSampleId, c.id);
    EXPECT_EQ(bank.musicId, c.id);
    std::vector<int32_t> voices;
    for (const pc::SoundStart& s : pc::soundStarts()) voices.push_back(s.voice);
    EXPECT_EQ(voices, c.id >= 0 ? (std::vector<int32_t>{0, 1, 2, 3}) : std::vector<int32_t>{});
    stopSound();
    closeArchive();
  }
}

// The stage loop keeps the digitised song going by starting it again once more than its interval
// has passed since the last start, and only for the Sound Blaster music; the counter may wrap
// in between.
TEST_F(SoundStartupTest, TheDigitisedSongStartsAgainOnlyOnceItsIntervalHasPassed) {
  const Row r{1, 1, true, true, Data::ok, Data::ok, true, Clock::kit};
  prepare(r);
  (void)startSound(kProgram, {config(r), 200, 127});  // the program's own bank
  ASSERT_GE(musicSampleId, 0);
  const struct {
    uint8_t music;
    int32_t lastStart;
    int32_t now;
    bool restarts;
  } cases[] = {{1, 1000, 33480, false},
               {1, 1000, 33481, true},
               {2, 1000, 50000, false},
               {0, 1000, 50000, false},
               {1, INT32_MAX - 10, INT32_MIN + 32470, true},
               {1, INT32_MAX - 10, INT32_MIN + 32469, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.music) + ": " + std::to_string(c.lastStart) + " to " + std::to_string(c.now));
    Config stage = config(r);
    stage.musicDevice = c.music;
    pc::clearSoundStarts();
    musicStartTick = c.lastStart;
    tickCount = c.now;
    keepDigitisedMusic(stage, 32480);
    EXPECT_EQ(musicStartTick, c.restarts ? c.now : c.lastStart);
    std::vector<int32_t> voices;
    for (const pc::SoundStart& s : pc::soundStarts()) voices.push_back(s.voice);
    EXPECT_EQ(voices, c.restarts ? (std::vector<int32_t>{0, 1, 2, 3}) : std::vector<int32_t>{});
  }
  stopSound();
}

}  // namespace
