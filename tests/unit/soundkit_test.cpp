// The sound kit on the headless PC: its tick timer, start and stop, the Sound Blaster it finds,
// and the mixer's output as rendered PCM.
#include "pc/soundkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "pc/audio_output.h"
#include "pc/bios.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/options.h"
#include "pc/pit.h"
#include "tests/test_root.h"

namespace {

void runFor(int64_t ns) {
  const int64_t end = pc::now() + ns;
  while (pc::now() < end) idle();
}

uint32_t biosTicks() { return pc::biosDword(pc::kBiosTimerTicks); }

class SoundKitTest : public ::testing::Test {
 protected:
  void SetUp() override { pc::resetForTest(); }
  void TearDown() override { modStop(); }
};

TEST_F(SoundKitTest, ItsTimerTicksAt561HzAndKeepsTheBiosClock) {
  // The bare tick timer and the unpolled kit run the same timer.
  for (const bool kit : {false, true}) {
    pc::resetForTest();
    if (kit) {
      ASSERT_EQ(modStart(nullptr, 8, 8000, 0x220, 7, 1, 0), 0);
    } else {
      modInstallTickTimer();
    }
    EXPECT_EQ(pc::pitDivisor(), 2125);
    const int32_t ticks = tickCount;
    const uint32_t bios = biosTicks();
    runFor(pc::kNsPerSecond);  // 1193182 counts of the PIT
    EXPECT_NEAR(tickCount - ticks, 561, 1) << kit;
    EXPECT_NEAR(static_cast<double>(biosTicks() - bios), std::floor(561 * 2125 / 65536.0), 1) << kit;
    if (kit) {
      modStop();
    } else {
      modRemoveTickTimer();
    }
    EXPECT_EQ(pc::pitDivisor(), 65536);
    EXPECT_EQ(getVector(0x08), pc::biosTimerHandler);
  }
}

TEST_F(SoundKitTest, PolledItLeavesTheTimerToTheMidiSong) {
  ASSERT_EQ(modStart(nullptr, 8, 8000, 0x220, 7, 1, 1), 0);
  const uint32_t bios = biosTicks();
  runFor(pc::kNsPerSecond);
  EXPECT_EQ(tickCount, 0);
  EXPECT_EQ(pc::pitDivisor(), 65536);
  EXPECT_EQ(getVector(0x08), pc::biosTimerHandler);
  EXPECT_NEAR(static_cast<double>(biosTicks() - bios), 18, 1);  // the BIOS clock alone
  modStop();
  EXPECT_EQ(getVector(0x08), pc::biosTimerHandler);
}

TEST_F(SoundKitTest, StopIsHarmlessTwiceOrWithoutAStartAndPollBeforeAStartDoesNothing) {
  modPoll();
  modStop();
  EXPECT_EQ(getVector(0x08), pc::biosTimerHandler);
  ASSERT_EQ(modStart(nullptr, 8, 8000, 0x220, 7, 1, 0), 0);
  modStop();
  modStop();
  EXPECT_EQ(pc::pitDivisor(), 65536);
  EXPECT_EQ(getVector(0x08), pc::biosTimerHandler);
  // The tick timer a program installed on its own is not the kit's to remove.
  modInstallTickTimer();
  modStop();
  EXPECT_EQ(pc::pitDivisor(), 2125);
  modRemoveTickTimer();
}

TEST_F(SoundKitTest, DetectionReportsTheHostsCardOrLeavesTheFieldsAlone) {
  uint16_t port = 1;
  uint8_t irq = 2, dma = 3;
  EXPECT_EQ(modDetectBlaster(port, irq, dma), 0);
  EXPECT_EQ(port, 0x220);
  EXPECT_EQ(irq, 7);
  EXPECT_EQ(dma, 1);

  pc::HostOptions options;
  options.blaster = pc::parseBlasterCard("240,5,3");
  pc::resetForTest(options);
  EXPECT_EQ(modDetectBlaster(port, irq, dma), 0);
  EXPECT_EQ(port, 0x240);
  EXPECT_EQ(irq, 5);
  EXPECT_EQ(dma, 3);

  options.blaster = pc::parseBlasterCard("off");
  pc::resetForTest(options);
  port = 1, irq = 2, dma = 3;
  EXPECT_EQ(modDetectBlaster(port, irq, dma), -1);
  EXPECT_EQ(port, 1);
  EXPECT_EQ(irq, 2);
  EXPECT_EQ(dma, 3);
}

TEST_F(SoundKitTest, TheCardSettingIsReadFromTheHostOptions) {
  const auto card = pc::parseHostOptions({{"PELK_BLASTER", "260,11,5"}}, "").blaster;
  EXPECT_TRUE(card.present);
  EXPECT_EQ(card.port, 0x260);
  EXPECT_EQ(card.irq, 11);
  EXPECT_EQ(card.dma, 5);
  EXPECT_FALSE(pc::parseHostOptions({}, "blaster = off\n").blaster.present);
  for (const char* bad : {"220,7", "220,7,1,0", "xyz,7,1", "220,16,1", "220,7,8", "100,7,1", "on", ""})
    EXPECT_THROW(pc::parseHostOptions({{"PELK_BLASTER", bad}}, ""), std::runtime_error) << bad;
}

// Mend: a start at settings where no card answers fails as the card would, but the programs
// still get their clock, since none of them looks at the result.
TEST_F(SoundKitTest, AStartWhereNoCardAnswersFailsButStillTicks) {
  const struct {
    const char* card;
    uint16_t port;
    uint8_t irq, dma;
  } cases[] = {{"220,7,1", 0x230, 7, 1}, {"220,7,1", 0x220, 5, 1}, {"220,7,1", 0x220, 7, 3}, {"off", 0x220, 7, 1}};
  for (const auto& c : cases) {
    pc::HostOptions options;
    options.blaster = pc::parseBlasterCard(c.card);
    pc::resetForTest(options);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(modStart(nullptr, 8, 8000, c.port, c.irq, c.dma, 0), -1);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("port " + std::string(c.port == 0x230 ? "230h" : "220h")), std::string::npos) << message;
    if (std::strcmp(c.card, "off") != 0) {
      EXPECT_NE(message.find("220h, IRQ 7, DMA 1"), std::string::npos) << message;
    }
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    runFor(pc::kNsPerSecond);
    EXPECT_NEAR(tickCount, 561, 1);

    ModSample sample;
    int8_t data[64];
    std::memset(data, 100, sizeof data);
    sample.period = 447;
    sample.length = sizeof data;
    sample.data = data;
    modPlaySample(4, &sample);
    int16_t out[2 * 32];
    pc::renderAudio(out, 32, 8000, 0);
    for (int16_t v : out) ASSERT_EQ(v, 0);
    modStop();
    EXPECT_EQ(pc::pitDivisor(), 65536);
    EXPECT_EQ(getVector(0x08), pc::biosTimerHandler);
  }
}

// The mixer's output, rendered straight from the kit at a given rate.
class MixerTest : public SoundKitTest {
 protected:
  static constexpr int kRate = 44100;

  void SetUp() override {
    SoundKitTest::SetUp();
    ASSERT_EQ(modStart(nullptr, 8, 8000, 0x220, 7, 1, 0), 0);
  }

  // A sample of `values`, played at 3579364 / period Hz.
  ModSample* sample(std::vector<int8_t> values, uint16_t period = 447) {
    auto& s = samples_.emplace_back(std::make_unique<Owned>());
    s->data = std::move(values);
    s->record.period = period;
    s->record.length = static_cast<uint32_t>(s->data.size());
    s->record.data = s->data.data();
    return &s->record;
  }

  // Left channel of `frames` frames, the first heard at `firstFrameNs` (a callback that comes
  // at once when less than 0); the right one must be the same.
  std::vector<int> render(int frames, int64_t firstFrameNs = -1) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    pc::renderAudio(out.data(), frames, kRate, firstFrameNs < 0 ? pc::now() : firstFrameNs);
    std::vector<int> left;
    for (int f = 0; f < frames; ++f) {
      EXPECT_EQ(out[2 * f], out[2 * f + 1]);
      left.push_back(out[2 * f]);
    }
    return left;
  }

 private:
  struct Owned {
    std::vector<int8_t> data;
    ModSample record;
  };
  std::vector<std::unique_ptr<Owned>> samples_;
};

TEST_F(MixerTest, VolumesScaleTheSampleAndChangeAtOnce) {
  ModSample* s = sample(std::vector<int8_t>(8000, 100));
  // One voice at full gain peaks at an eighth of full scale: value x voice volume x 64 / 64.
  for (const int volume : {63, 32, 0}) {
    modSetVoiceVolume(5, volume);
    modPlaySample(5, s);
    for (int v : render(200)) ASSERT_EQ(v, 100 * volume) << volume;
  }
  modSetVoiceVolume(5, 63);
  modPlaySample(5, s);
  render(100);
  modSetVoiceVolume(5, 20);  // mid-sample
  for (int v : render(100)) ASSERT_EQ(v, 2000);
  s->volume = 32;  // the sample's own volume counts too
  modSetVoiceVolume(5, 64);
  modPlaySample(5, s);
  for (int v : render(10)) ASSERT_EQ(v, 100 * 32);
}

// The window host runs the PC a few milliseconds ahead of the audio at times: what the game did
// then is heard from the frame of its own moment, the sample playing before it until there.
TEST_F(MixerTest, ChangesMadeAheadOfTheStreamAreHeardFromTheirOwnMoment) {
  ModSample* high = sample(std::vector<int8_t>(8000, 100));
  ModSample* low = sample(std::vector<int8_t>(8000, 50));
  modSetVoiceVolume(4, 64);
  modPlaySample(4, high);
  const int64_t stream = pc::now();
  render(10, stream);
  const int64_t next = stream + 10 * pc::kNsPerSecond / kRate;  // the next callback's first frame
  pc::spend(pc::kNsPerSecond / 1000);
  modPlaySample(4, low);
  pc::spend(pc::kNsPerSecond / 1000);
  modSetVoiceVolume(4, 32);
  const std::vector<int> out = render(200, next);
  // Runs of equal values: before the start, between the start and the volume change, after it.
  std::vector<std::pair<int, int>> runs;
  for (int v : out) {
    if (runs.empty() || runs.back().first != v) runs.emplace_back(v, 0);
    ++runs.back().second;
  }
  ASSERT_EQ(runs.size(), 3u) << ::testing::PrintToString(runs);
  EXPECT_EQ(runs[0].first, 6400);
  EXPECT_EQ(runs[1].first, 3200);
  EXPECT_EQ(runs[2].first, 1600);
  // A millisecond is 44.1 frames.
  EXPECT_NEAR(runs[0].second, 34, 1);
  EXPECT_NEAR(runs[1].second, 44, 1);

  // A callback that comes after the changes' moments makes them on its first frame.
  modPlaySample(4, high);
  pc::spend(pc::kNsPerSecond / 1000);
  modSetVoiceVolume(4, 16);
  for (int v : render(20, pc::now() + pc::kNsPerSecond)) ASSERT_EQ(v, 1600);
}

TEST_F(MixerTest, AReplayStartsFromTheBeginning) {
  std::vector<int8_t> ramp(2000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int8_t>(i / 16);
  ModSample* s = sample(ramp);
  modSetVoiceVolume(4, 64);
  modPlaySample(4, s);
  const std::vector<int> first = render(600);
  EXPECT_GT(first.back(), 0);
  modPlaySample(4, s);
  EXPECT_EQ(render(600), first);
}

TEST_F(MixerTest, AVoiceFallsSilentWhenItsSampleHasPlayedOnce) {
  for (const uint32_t length : {1u, 800u, 8007u}) {
    modPlaySample(6, sample(std::vector<int8_t>(length, 50)));
    const std::vector<int> out = render(50000);
    const auto sounding = std::count_if(out.begin(), out.end(), [](int v) { return v != 0; });
    EXPECT_NEAR(static_cast<double>(sounding), length * kRate / (3579364.0 / 447), 1) << length;
    EXPECT_EQ(std::find(out.begin() + sounding, out.end(), 0) - out.begin(), sounding);  // one block
  }
}

TEST_F(MixerTest, HalfThePeriodIsAnOctaveUp) {
  // A square wave of 16 samples a cycle: 500.5 Hz at period 447, twice that at 224.
  std::vector<int8_t> square(16000);
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 8) % 2 ? -100 : 100;
  const auto cycles = [&](uint16_t period) {
    modPlaySample(4, sample(square, period));
    const std::vector<int> out = render(kRate / 2);
    int rises = 0;
    for (size_t i = 1; i < out.size(); ++i) rises += out[i - 1] < 0 && out[i] >= 0;
    return rises;
  };
  const int low = cycles(447), high = cycles(224);
  EXPECT_NEAR(low, 250, 1);
  EXPECT_NEAR(static_cast<double>(high) / low, 3579364.0 / 224 / (3579364.0 / 447), 0.01);
}

TEST_F(MixerTest, VoicesInPhaseSaturateWithoutWrapping) {
  for (int v = 0; v < 8; ++v) modSetVoiceVolume(v, 64);
  const struct {
    int8_t value;
    int voices;
    int expected;
  } cases[] = {{127, 4, 32512}, {-128, 4, -32768}, {127, 8, 32767}, {-128, 8, -32768}, {-128, 5, -32768}};
  for (const auto& c : cases) {
    ModSample* s = sample(std::vector<int8_t>(4000, c.value));
    for (int v = 0; v < c.voices; ++v) modPlaySample(v, s);
    for (int out : render(100)) ASSERT_EQ(out, c.expected) << int{c.value} << " x " << c.voices;
    modStop();
    ASSERT_EQ(modStart(nullptr, 8, 8000, 0x220, 7, 1, 0), 0);
  }
}

// The headless host renders in virtual time: a sound started at 0.5 s of the PC's clock is in
// the capture from frame 0.5 x rate on, and the file ends where the run did.
TEST(AudioCapture, TheHeadlessRunIsRenderedInVirtualTimeIntoAWavFile) {
  const auto path = testRoot() / "capture.wav";
  std::filesystem::create_directories(path.parent_path());
  std::filesystem::remove(path);
  pc::HostOptions options;
  options.audioCapture = path.string();
  options.audioRate = 8000;
  pc::resetForTest(options);
  ASSERT_EQ(modStart(nullptr, 8, 8000, 0x220, 7, 1, 0), 0);
  std::vector<int8_t> data(800, 100);
  ModSample s;
  s.period = 447;
  s.length = 800;
  s.data = data.data();
  runFor(pc::kNsPerSecond / 2);
  const int64_t start = pc::now() * 8000 / pc::kNsPerSecond;
  modPlaySample(4, &s);
  runFor(pc::kNsPerSecond / 2);
  modStop();
  const int64_t end = pc::now() * 8000 / pc::kNsPerSecond;
  EXPECT_FALSE(std::filesystem::exists(path));  // written under another name until complete
  pc::closeAudio();

  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(file.size(), 44u);
  EXPECT_EQ(std::memcmp(file.data(), "RIFF", 4), 0);
  EXPECT_EQ(file[22], 2);                       // stereo
  EXPECT_EQ(file[24] | (file[25] << 8), 8000);  // rate
  EXPECT_EQ(file[34], 16);
  const size_t frames = (file.size() - 44) / 4;
  EXPECT_EQ(static_cast<int64_t>(frames), end);
  const auto left = [&](size_t f) { return static_cast<int16_t>(file[44 + 4 * f] | (file[45 + 4 * f] << 8)); };
  size_t first = 0;
  while (first < frames && left(first) == 0) ++first;
  EXPECT_EQ(static_cast<int64_t>(first), start);
  EXPECT_EQ(left(first), 6300);
  size_t sounding = 0;
  for (size_t f = 0; f < frames; ++f) sounding += left(f) != 0;
  EXPECT_NEAR(static_cast<double>(sounding), 800 * 8000 / (3579364.0 / 447), 1);
}

}  // namespace
