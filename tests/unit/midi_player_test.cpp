// The MIDI file player through the stand-in MPU-401: what reaches the interface, the timer it
// programs, the clock it keeps, and files that lie about their lengths.
#include "engine/midi_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/mpu401.h"
#include "pc/bios.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/options.h"
#include "pc/pit.h"
#include "pc/ports.h"
#include "pc/soundkit.h"
#include "pc/soundkit_probe.h"
#include "tests/unit/smf_builder.h"

namespace {

using smf::Bytes;
using smf::event;

constexpr uint16_t kMpuData = 0x330;

Bytes sent;                // bytes written to the MPU's data port
std::vector<uint8_t> pit;  // bytes written to ports 0x43 and 0x40, in order

void logPorts(const pc::PortAccess& a) {
  if (!a.write) return;
  if (a.port == kMpuData) sent.push_back(a.value);
  if (a.port == 0x43 || a.port == 0x40) pit.push_back(a.value);
}

uint32_t biosTicks() { return pc::biosDword(pc::kBiosTimerTicks); }

void waitTicks(int32_t n) {
  const int32_t start = tickCount;
  while (tickCount - start < n) idle();
}

void waitWhilePlaying(int32_t mostTicks) {
  const int32_t start = tickCount;
  while (midiPlaying && tickCount - start < mostTicks) idle();
}

// The 16 "all sound off" controllers that end a song.
Bytes allSoundOff() {
  Bytes out;
  for (uint8_t c = 0; c < 16; ++c) smf::append(out, {static_cast<uint8_t>(0xB0 + c), 120, 0});
  return out;
}

// The 16 volume controllers that a start sends, at master volume 100.
Bytes startVolumes() {
  Bytes out;
  for (uint8_t c = 0; c < 16; ++c) smf::append(out, {static_cast<uint8_t>(0xB0 + c), 7, 127});
  return out;
}

class MidiPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { powerOn(pc::HostOptions{}); }
  void TearDown() override {
    stopMidiSong();
    pc::attachPortLog(nullptr);
  }

  static void powerOn(const pc::HostOptions& options) {
    pc::resetForTest(options);
    midiMasterVolume = 100;
    for (int32_t& v : midiChannelVolume) v = 127;
    midiLoopLimit = 1;
    sent.clear();
    pit.clear();
    pc::attachPortLog(logPorts);
  }

  // Starts `song` (kept alive by the fixture) and forgets what the start itself sent.
  int32_t start(const Bytes& song) {
    song_ = song;
    song_.shrink_to_fit();  // a read past the file's end is past the block's
    const int32_t result = startMidiSong(song_.data(), song_.size());
    sent.clear();
    pit.clear();
    return result;
  }

  Bytes song_;
};

TEST_F(MidiPlayerTest, TheTempoEventProgramsTheTimer) {
  const struct {
    uint32_t tempo;
    uint16_t division;
    int64_t divisor;
    std::vector<uint8_t> writes;
  } cases[] = {{500000, 96, 6218, {0x34, 0x4A, 0x18}},
               {999, 96, 65536, {0x34, 0x00, 0x00}},
               {534000, 100, 6375, {0x34, 0xE7, 0x18}},
               // Mend: a second a quarter at a division of 30000 would be 39, an interrupt every 33 us.
               {1000000, 30000, 100, {0x34, 0x64, 0x00}}};
  for (const auto& c : cases) {
    SetUp();
    ASSERT_EQ(start(smf::file(c.division, {smf::track({smf::tempo(0, c.tempo), smf::endOfTrack(50)})})), 1);
    EXPECT_TRUE(pit.empty()) << "the timer keeps its rate until the tempo event";
    waitTicks(1);
    EXPECT_EQ(pit, c.writes) << c.tempo;
    EXPECT_EQ(pc::pitDivisor(), c.divisor) << c.tempo;
    EXPECT_EQ(midiSong.timerDivisor, c.divisor);
    stopMidiSong();
  }
}

TEST_F(MidiPlayerTest, EventsGoOutInTickOrderThenTrackOrder) {
  // Track 1's event is listed first in the file but comes later; at tick 5 track 0 goes first.
  const Bytes song =
      smf::file(96, {smf::track({smf::tempo(0, 500000), event(5, {0x90, 60, 100}), smf::endOfTrack()}),
                     smf::track({event(2, {0x91, 61, 100}), event(3, {0x92, 62, 100}), smf::endOfTrack()})});
  ASSERT_EQ(start(song), 1);
  waitWhilePlaying(100);
  const Bytes expected = {0x91, 61, 100, 0x90, 60, 100, 0x92, 62, 100};
  ASSERT_GE(sent.size(), expected.size());
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 9), expected);
}

TEST_F(MidiPlayerTest, AFileOfTwentyTracksPlaysItsFirstSixteen) {
  std::vector<Bytes> tracks;
  for (uint8_t i = 0; i < 20; ++i)
    tracks.push_back(smf::track({event(0, {static_cast<uint8_t>(0xC0 | (i % 16)), i}), smf::endOfTrack()}));
  ASSERT_EQ(start(smf::file(96, tracks)), 1);
  EXPECT_EQ(midiSong.trackCount, 16);
  waitWhilePlaying(100);
  Bytes programs;
  for (size_t i = 0; i + 1 < sent.size(); ++i)
    if ((sent[i] & 0xF0) == 0xC0) programs.push_back(sent[++i]);
  EXPECT_EQ(programs, (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST_F(MidiPlayerTest, RunningStatusSurvivesMetaAndSystemExclusiveEvents) {
  const Bytes song =
      smf::file(96, {smf::track({event(0, {0x90, 60, 100}), event(1, {0xFF, 0x01, 0x02, 'h', 'i'}), event(0, {61, 100}),
                                 event(1, {0xF0, 0x03, 0x7E, 0x7F, 0xF7}), event(0, {62, 100}), smf::endOfTrack()})});
  ASSERT_EQ(start(song), 1);
  waitWhilePlaying(100);
  const Bytes expected = {0x90, 60, 100, 0x90, 61, 100, 0xF0, 0x7E, 0x7F, 0xF7, 0x90, 62, 100};
  ASSERT_GE(sent.size(), expected.size());
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + static_cast<long>(expected.size())), expected);
}

// Mend: a song that reaches its last play silences its notes but leaves its handler ticking at
// its rate, so a game waiting on `tickCount` never freezes; the stop gives the timer back.
TEST_F(MidiPlayerTest, ASongThatEndsKeepsTheClockUntilItIsStopped) {
  const Bytes notes = {0x90, 60, 100, 0x80, 60, 0};
  const Bytes song = smf::file(
      96,
      {smf::track({smf::tempo(0, 500000), event(0, {0x90, 60, 100}), event(10, {0x80, 60, 0}), smf::endOfTrack()})});
  for (const int32_t limit : {1, 2}) {
    SetUp();
    midiLoopLimit = limit;
    ASSERT_EQ(start(song), 1);
    waitWhilePlaying(200);
    ASSERT_EQ(midiPlaying, 0) << limit;
    Bytes expected;
    for (int32_t play = 0; play < limit; ++play) smf::append(expected, notes);
    smf::append(expected, allSoundOff());
    EXPECT_EQ(sent, expected) << limit;

    const int32_t ticks = tickCount;
    waitTicks(100);
    EXPECT_EQ(tickCount - ticks, 100);
    EXPECT_EQ(pc::pitDivisor(), 6218);
    EXPECT_EQ(getVector(0x08), midiTimerIsr);
    stopMidiSong();
    EXPECT_EQ(pc::pitDivisor(), 65536);
    EXPECT_EQ(getVector(0x08), pc::biosTimerHandler);
    stopMidiSong();  // twice is harmless
    EXPECT_EQ(getVector(0x08), pc::biosTimerHandler);
  }
}

// A start after a song's natural end finds its handler still installed: it must not save the
// handler as its own predecessor, or the stop would never give the BIOS its vector back.
TEST_F(MidiPlayerTest, StartingOverAnEndedSongLeavesTheBiosHandlerToComeBack) {
  const Bytes song = smf::file(96, {smf::track({smf::tempo(0, 500000), smf::endOfTrack(5)})});
  ASSERT_EQ(start(song), 1);
  waitWhilePlaying(100);
  ASSERT_EQ(midiPlaying, 0);
  ASSERT_EQ(start(song), 1);
  ASSERT_EQ(start(song), 1);  // and over a playing one
  stopMidiSong();
  EXPECT_EQ(getVector(0x08), pc::biosTimerHandler);
  EXPECT_EQ(pc::pitDivisor(), 65536);
}

TEST_F(MidiPlayerTest, EachInterruptCountsATickPollsTheKitAndFeedsTheBiosClock) {
  const Bytes song = smf::file(100, {smf::track({smf::tempo(0, 534000), smf::endOfTrack(60000)})});
  ASSERT_EQ(start(song), 1);
  waitTicks(1);  // the tempo event: from here every interrupt is 6375 counts long
  pc::clearSoundStarts();
  const uint32_t bios = biosTicks();
  const int32_t first = tickCount;
  const int64_t startedAt = pc::now();
  constexpr int32_t kTicks = 3000;
  waitTicks(kTicks);
  EXPECT_EQ(tickCount - first, kTicks);
  // One interrupt per tick at 1193182 / 6375 Hz.
  EXPECT_NEAR(static_cast<double>(pc::now() - startedAt) / pc::kNsPerSecond, kTicks * 6375.0 / 1193182, 1e-4);
  EXPECT_NEAR(static_cast<double>(biosTicks() - bios), std::floor(kTicks * 6375.0 / 65536), 1);
  const std::vector<int32_t>& polls = pc::soundKitPolls();
  EXPECT_EQ(polls.size(), static_cast<size_t>(kTicks / 4));
  for (const int32_t t : polls) EXPECT_EQ(t % 4, 0) << t;
}

TEST_F(MidiPlayerTest, WhatCannotPlayStartsNothing) {
  const InterruptHandler before = getVector(0x08);
  Bytes notMidi = smf::file(96, {smf::track({smf::endOfTrack()})});
  notMidi[3] = 'x';
  EXPECT_EQ(start(notMidi), -5);
  EXPECT_TRUE(pit.empty());
  // SMPTE timing, 25 frames of 40 ticks: not a number of ticks per quarter note.
  EXPECT_EQ(start(smf::file(0xE728, {smf::track({smf::endOfTrack()})})), -5);
  EXPECT_TRUE(pit.empty());
  EXPECT_EQ(getVector(0x08), before);
  EXPECT_EQ(midiPlaying, 0);

  pc::HostOptions noMpu;
  noMpu.mpuPort = 0;
  powerOn(noMpu);
  EXPECT_EQ(start(smf::file(96, {smf::track({smf::endOfTrack()})})), -4);
  EXPECT_EQ(getVector(0x08), pc::biosTimerHandler);
  EXPECT_TRUE(pit.empty());
}

// Mend: every length in the file is bounded by the file. Each of these is played for a while
// under the sanitizers, and each ends by itself.
TEST_F(MidiPlayerTest, BrokenFilesAreReadWithinTheirBytes) {
  const Bytes good = smf::file(96, {smf::track({event(0, {0x90, 60, 100}), smf::endOfTrack(2)})});
  auto withTrackLength = [&](uint32_t length) {
    Bytes f = good;
    f[18] = static_cast<uint8_t>(length >> 24);
    f[19] = static_cast<uint8_t>(length >> 16);
    f[20] = static_cast<uint8_t>(length >> 8);
    f[21] = static_cast<uint8_t>(length);
    return f;
  };
  const struct {
    const char* what;
    Bytes file;
    int32_t result;
  } cases[] = {
      {"13 bytes", Bytes(good.begin(), good.begin() + 13), -5},
      {"header only", Bytes(good.begin(), good.begin() + 14), -5},
      {"chunk header cut short", Bytes(good.begin(), good.begin() + 20), -5},
      {"no MTrk",
       [&] {
         Bytes f = good;
         f[14] = 'X';
         return f;
       }(),
       -5},
      {"header length past the end",
       [&] {
         Bytes f = good;
         f[7] = 200;
         return f;
       }(),
       -5},
      {"division 0",
       [&] {
         Bytes f = good;
         f[12] = f[13] = 0;
         return f;
       }(),
       -5},
      {"no End of Track", smf::file(96, {smf::track({event(0, {0x90, 60, 100}), event(3, {0x80, 60, 0})})}), 1},
      {"track length past the file", withTrackLength(0x7FFFFFF0), 1},
      {"track length 0xFFFFFFFF", withTrackLength(0xFFFFFFFF), 1},
      {"note cut short", smf::file(96, {smf::track({event(0, {0x90, 60})})}), 1},
      {"delta of five bytes",
       smf::file(96, {smf::track({event(0, {0x90, 60, 100}), Bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x40}})}), 1},
      {"meta longer than the track", smf::file(96, {smf::track({event(0, {0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F, 'a'})})}),
       1},
      {"tempo cut short", smf::file(96, {smf::track({event(0, {0xFF, 0x51, 0x03, 0x07})})}), 1},
      {"system exclusive longer than the track", smf::file(96, {smf::track({event(0, {0xF0, 0x7F, 0x7E, 0x7F})})}), 1},
      {"empty track", smf::file(96, {Bytes{}}), 1},
      {"no tracks", smf::file(96, {}), 1},
  };
  for (const auto& c : cases) {
    SetUp();
    midiLoopLimit = 3;
    ASSERT_EQ(start(c.file), c.result) << c.what;
    if (c.result != 1) continue;
    waitWhilePlaying(1000);
    EXPECT_EQ(midiPlaying, 0) << c.what;
    stopMidiSong();
  }
  // What a clipped system-exclusive event sends: its status and the bytes the track has, also
  // when its length takes two bytes.
  for (const Bytes& length : {Bytes{0x7F}, Bytes{0x81, 0x00}}) {
    SetUp();
    Bytes body = {0x00, 0xF0};
    smf::append(body, length);
    smf::append(body, {0x7E, 0x7F});
    ASSERT_EQ(start(smf::file(96, {body})), 1);
    waitWhilePlaying(100);
    Bytes expected = {0xF0, 0x7E, 0x7F};
    smf::append(expected, allSoundOff());
    EXPECT_EQ(sent, expected) << length.size();
  }
}

// Mend: a file that fails to parse must leave a playing song as it was. (The song's next event
// comes after the detection that the failed start runs, which moves `mpuPort` as it searches.)
TEST_F(MidiPlayerTest, ABrokenFileDoesNotDisturbTheSongThatPlays) {
  const Bytes song =
      smf::file(96, {smf::track({smf::tempo(0, 500000), event(300, {0x90, 60, 100}), smf::endOfTrack()})});
  ASSERT_EQ(start(song), 1);
  waitTicks(2);
  const Bytes broken = smf::file(96, {Bytes{0}}, 3);
  EXPECT_EQ(startMidiSong(broken.data(), broken.size()), -5);
  EXPECT_LT(midiSong.currentTick, 300);
  waitWhilePlaying(1000);
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 3), (Bytes{0x90, 60, 100}));
}

TEST_F(MidiPlayerTest, TheMasterVolumeScalesEveryChannelVolume) {
  const struct { int32_t master, value, sent; } cases[] = {{50, 100, 50}, {120, 127, 127}, {0, 100, 0}, {100, 64, 64}};
  ASSERT_EQ(midiDetect(), 0);
  for (const auto& c : cases) {
    midiMasterVolume = c.master;
    sent.clear();
    midiSendChannelMessage(0xB3, 7, c.value);
    EXPECT_EQ(sent, (Bytes{0xB3, 7, static_cast<uint8_t>(c.sent)})) << c.master;
    EXPECT_EQ(midiChannelVolume[3], c.value);
  }
  // Other controllers and messages go out as they are.
  sent.clear();
  midiSendChannelMessage(0xB3, 10, 100);
  midiSendChannelMessage(0x93, 7, 100);
  EXPECT_EQ(sent, (Bytes{0xB3, 10, 100, 0x93, 7, 100}));
  // The new master volume is applied to what each channel last asked for.
  sent.clear();
  setMidiVolume(50);
  Bytes expected;
  for (uint8_t c = 0; c < 16; ++c)
    smf::append(expected, {static_cast<uint8_t>(0xB0 + c), 7, static_cast<uint8_t>(c == 3 ? 32 : 63)});
  EXPECT_EQ(sent, expected);
}

TEST_F(MidiPlayerTest, AStartSendsFullVolumeScaledAndStopSilencesEveryChannel) {
  midiMasterVolume = 100;
  song_ = smf::file(96, {smf::track({smf::endOfTrack(1000)})});
  sent.clear();
  ASSERT_EQ(startMidiSong(song_.data(), song_.size()), 1);
  EXPECT_EQ(sent, startVolumes());
  sent.clear();
  stopMidiSong();
  EXPECT_EQ(sent, allSoundOff());
}

}  // namespace
