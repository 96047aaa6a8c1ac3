// The stand-in PC's MIDI output: bytes into messages, messages onto their due frames in the
// audio callback, the real-time host's frame clock, the recorder, and the SoundFont search.
#include "pc/midi_out.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/midi_player.h"
#include "pc/audio_output.h"
#include "pc/machine.h"
#include "pc/midi_parser.h"
#include "pc/midi_synth.h"
#include "pc/options.h"
#include "pc/smf_bytes.h"
#include "tests/test_root.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> parse(const Bytes& stream) {
  pc::MidiParser parser;
  std::vector<Bytes> messages;
  for (uint8_t b : stream) {
    const auto m = parser.feed(b);
    if (!m.empty()) messages.emplace_back(m.begin(), m.end());
  }
  return messages;
}

TEST(MidiParser, ReadsMessagesAsASynthesisersInputPortDoes) {
  const struct {
    const char* what;
    Bytes stream;
    std::vector<Bytes> messages;
  } cases[] = {
      {"running status",
       {0x90, 60, 100, 61, 100, 0xC1, 5, 6},
       {{0x90, 60, 100}, {0x90, 61, 100}, {0xC1, 5}, {0xC1, 6}}},
      {"real-time bytes anywhere", {0x90, 0xF8, 60, 0xFE, 100, 0xFF}, {{0x90, 60, 100}}},
      {"system exclusive", {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}},
      {"running status does not outlive system exclusive",
       {0x90, 60, 100, 0xF0, 1, 0xF7, 61, 100},
       {{0x90, 60, 100}, {0xF0, 1, 0xF7}}},
      {"a status ends an unfinished system exclusive", {0xF0, 1, 2, 0x90, 60, 100}, {{0x90, 60, 100}}},
      {"stray data", {60, 100, 0xF7, 0xB0, 7}, {}},
      {"system common", {0xF2, 1, 2, 0xF6, 0xF3, 4}, {{0xF2, 1, 2}, {0xF6}, {0xF3, 4}}},
      {"pitch bend", {0xE0, 0, 64}, {{0xE0, 0, 64}}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.stream), c.messages) << c.what;

  Bytes tooLong = {0xF0};
  tooLong.insert(tooLong.end(), pc::MidiParser::kLongestSysex, 1);
  tooLong.insert(tooLong.end(), {0xF7, 0x90, 60, 100});
  EXPECT_EQ(parse(tooLong), (std::vector<Bytes>{{0x90, 60, 100}}));
}

// A synthesiser that only counts: it notes at which frame of the whole stream each message came.
class CountingSynth final : public pc::MidiSynth {
 public:
  struct Arrival {
    int64_t frame;
    uint8_t note;
  };
  explicit CountingSynth(std::vector<Arrival>& arrivals) : arrivals_(arrivals) {}
  void send(std::span<const uint8_t> m) override { arrivals_.push_back({frames_, m.size() > 1 ? m[1] : uint8_t{0}}); }
  void render(float* left, float* right, int frames) override {
    for (int f = 0; f < frames; ++f) left[f] = right[f] = 0;
    frames_ += frames;
  }

 private:
  std::vector<Arrival>& arrivals_;
  int64_t frames_ = 0;
};

// Whatever the callback's size, each message lands on the frame of its due time plus the delay.
TEST(MidiOut, MessagesLandOnTheirDueFrameForAnyCallbackSize) {
  constexpr int kRate = 44100;
  constexpr int64_t kDelay = 512LL * pc::kNsPerSecond / kRate;
  const std::vector<int64_t> due = {0, 1'000'000, 5'312'345, 5'312'346, 20'000'000, 123'456'789, 250'000'000};
  for (const int callback : {1, 7, 64, 512, 1000, 4096}) {
    pc::resetForTest();
    std::vector<CountingSynth::Arrival> arrivals;
    pc::installMidiSynthForTest(std::make_unique<CountingSynth>(arrivals), kDelay);
    for (size_t i = 0; i < due.size(); ++i)
      for (uint8_t b : {uint8_t{0x90}, static_cast<uint8_t>(i), uint8_t{100}}) pc::midiByte(b, due[i]);
    std::vector<int16_t> out(static_cast<size_t>(callback) * 2);
    for (int64_t frame = 0; frame < kRate / 2; frame += callback)
      pc::renderAudio(out.data(), callback, kRate, frame * pc::kNsPerSecond / kRate);
    ASSERT_EQ(arrivals.size(), due.size()) << callback;
    for (size_t i = 0; i < due.size(); ++i) {
      EXPECT_EQ(arrivals[i].note, i);
      const double expected = static_cast<double>(due[i] + kDelay) * kRate / pc::kNsPerSecond;
      EXPECT_NEAR(static_cast<double>(arrivals[i].frame), expected, 1.0)
          << "callback " << callback << ", message " << i;
    }
  }
  pc::resetForTest();
}

TEST(StreamClock, SmoothsTheAudioThreadsWakeUpsAndFollowsAStall) {
  constexpr int kRate = 48000;
  constexpr int kFrames = 480;  // 10 ms
  constexpr int64_t kBuffer = 10'000'000;
  pc::StreamClock clock;
  int64_t previous = clock.next(kFrames, kRate, 0);
  EXPECT_EQ(previous, 0);
  // Wake-ups up to 3 ms early or late: the frames run on evenly, within a fraction of the jitter.
  for (int i = 1; i < 400; ++i) {
    const int64_t jitter = (i * 7919 % 7 - 3) * 1'000'000;
    const int64_t at = clock.next(kFrames, kRate, i * kBuffer + jitter);
    EXPECT_NEAR(static_cast<double>(at - previous), static_cast<double>(kBuffer), 300'000) << i;
    EXPECT_NEAR(static_cast<double>(at), static_cast<double>(i * kBuffer), 3'000'000) << i;
    previous = at;
  }
  // After a stall the count starts again from the clock.
  EXPECT_EQ(clock.next(kFrames, kRate, 10 * pc::kNsPerSecond), 10 * pc::kNsPerSecond);
}

// The device holds the buffer playing and the one just filled, and asks again as soon as one has
// played: a callback more than a buffer later than that found it silent, and a stall counts once.
TEST(UnderrunCount, CountsTheCallbacksThatFoundTheDeviceSilent) {
  constexpr int64_t kMs = 1'000'000;
  const struct {
    const char* what;
    std::vector<int64_t> callbacks;  // their moments in ms, 10 ms buffers
    int64_t underruns;
  } cases[] = {
      {"on time", {0, 10, 20, 30, 40}, 0},
      {"up to a buffer late", {0, 10, 20, 39, 40, 50}, 0},
      {"a moment more than a buffer late", {0, 10, 20, 41, 51, 61}, 1},
      {"one long stall, then on time again", {0, 10, 200, 210, 220, 230}, 1},
      // Each late by less than a buffer: the device had asked again at once after the first.
      {"late twice running, each within a buffer", {0, 10, 25, 41, 51}, 0},
      {"late twice running, the second by more than a buffer", {0, 10, 25, 46, 56}, 1},
      {"early callbacks earn no more than two buffers", {0, 5, 10, 15, 20, 41}, 1},
      {"two stalls", {0, 30, 40, 70}, 2},
  };
  for (const auto& c : cases) {
    pc::UnderrunCount count;
    for (const int64_t at : c.callbacks) count.callback(at * kMs, 10 * kMs);
    EXPECT_EQ(count.count(), c.underruns) << c.what;
  }
}

// The recording plays back through our own player as the same messages, a millisecond apart at most.
TEST(MidiRecorder, TheRecordingIsAStandardMidiFileOfTheSameMessages) {
  const std::vector<pc::TimedMidiMessage> messages = {{0, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
                                                      {2'000'000, {0xC0, 81}},
                                                      {2'000'000, {0x90, 64, 100}},
                                                      {502'300'000, {0x80, 64, 0}},
                                                      {1'000'000'000, {0xB0, 7, 90}}};
  const Bytes file = pc::encodeMidiRecording(messages);
  MidiSong song;
  MidiTrack tracks[kMidiTracks];
  ASSERT_EQ(parseMidiFile(file.data(), file.size(), tracks, song), 1);
  EXPECT_EQ(song.trackCount, 1);
  EXPECT_EQ(song.division, 500);
  // Walk the track: tempo 500000 (its delta the parser has read), then each message at its
  // millisecond.
  EXPECT_EQ(tracks[0].nextTick, 0u);
  const uint8_t* p = tracks[0].position;
  const auto varLen = [&] {
    uint32_t v = 0;
    do v = (v << 7) | (*p & 0x7F);
    while (*p++ & 0x80);
    return v;
  };
  EXPECT_EQ(Bytes(p, p + 6), (Bytes{0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}));
  p += 6;
  int64_t ms = 0;
  for (const auto& m : messages) {
    ms += varLen();
    EXPECT_EQ(ms, m.dueNs / 1'000'000);
    if (m.bytes[0] == 0xF0) {
      EXPECT_EQ(*p++, 0xF0);
      EXPECT_EQ(varLen(), m.bytes.size() - 1);
      EXPECT_EQ(Bytes(p, p + m.bytes.size() - 1), Bytes(m.bytes.begin() + 1, m.bytes.end()));
      p += m.bytes.size() - 1;
    } else {
      EXPECT_EQ(Bytes(p, p + m.bytes.size()), m.bytes);
      p += m.bytes.size();
    }
  }
  EXPECT_EQ(varLen(), 0u);
  EXPECT_EQ(Bytes(p, p + 3), (Bytes{0xFF, 0x2F, 0x00}));
  EXPECT_EQ(p + 3, tracks[0].end);
}

// The variable-length quantity of the .mid writers: at most four bytes, whatever the gap (a
// five-byte buffer once took any 64-bit value).
TEST(SmfBytes, VariableLengthNumbersStopAtTheFormatsFourBytes) {
  const struct {
    uint64_t value;
    std::vector<uint8_t> bytes;
  } cases[] = {{0, {0x00}},
               {0x7F, {0x7F}},
               {0x80, {0x81, 0x00}},
               {0x3FFF, {0xFF, 0x7F}},
               {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
               {0x10000000, {0xFF, 0xFF, 0xFF, 0x7F}},
               {uint64_t{1} << 63, {0xFF, 0xFF, 0xFF, 0x7F}}};
  for (const auto& c : cases) {
    std::vector<uint8_t> out;
    putSmfVarLen(out, c.value);
    EXPECT_EQ(out, c.bytes) << c.value;
  }
}

TEST(SoundFontSearch, TheSettingFirstThenTheStandardFontsInOrder) {
  const auto dir = testRoot() / "soundfonts";
  std::filesystem::create_directories(dir);
  const std::string a = (dir / "a.sf2").string(), b = (dir / "b.sf2").string(), missing = (dir / "none.sf2").string();
  std::ofstream(a) << "x";
  std::ofstream(b) << "x";
  EXPECT_EQ(pc::findSoundFont(b, {a}), b);
  EXPECT_EQ(pc::findSoundFont(missing, {missing, a, b}), a);
  EXPECT_EQ(pc::findSoundFont("", {b, a}), b);
  EXPECT_EQ(pc::findSoundFont("", {missing}), "");
  EXPECT_EQ(pc::debianSoundFonts().front(), "/usr/share/sounds/sf2/default-GM.sf2");
}

TEST(MpuSetting, APortInHexadecimalOrOff) {
  EXPECT_EQ(pc::parseHostOptions({}, "").mpuPort, 0x330);
  EXPECT_EQ(pc::parseHostOptions({{"PELK_MPU", "300"}}, "").mpuPort, 0x300);
  EXPECT_EQ(pc::parseHostOptions({}, "mpu = off\n").mpuPort, 0);
  for (const char* bad : {"", "1ff", "3ff", "0x330", "330h", "on", "1000"})
    EXPECT_THROW(pc::parseHostOptions({{"PELK_MPU", bad}}, ""), std::runtime_error) << bad;
  EXPECT_EQ(pc::parseHostOptions({{"PELK_MIDI_RECORD", "run.mid"}}, "").midiRecord, "run.mid");
}

}  // namespace
