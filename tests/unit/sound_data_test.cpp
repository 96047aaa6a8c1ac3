// The sounds the build packs into tavrel.res: every one loads through the game's loaders, and
// each fits the way the game plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/archive.h"
#include "engine/sound_loaders.h"
#include "stage/stage_sounds.h"

namespace {

struct SampleDeleter {
  void operator()(ModSample* s) const { freeSample(s); }
};
using Sample = std::unique_ptr<ModSample, SampleDeleter>;

constexpr double kRate = 3579364.0 / 447;

// Samples from `from` to `to` seconds.
int peakBetween(const ModSample& s, double from, double to) {
  int peak = 0;
  const auto end = std::min<size_t>(s.length, static_cast<size_t>(to * kRate));
  for (auto i = static_cast<size_t>(from * kRate); i < end; ++i) peak = std::max(peak, std::abs(int{s.data[i]}));
  return peak;
}

double energyBetween(const ModSample& s, double from, double to) {
  double sum = 0;
  const auto end = std::min<size_t>(s.length, static_cast<size_t>(to * kRate));
  for (auto i = static_cast<size_t>(from * kRate); i < end; ++i) sum += static_cast<double>(s.data[i]) * s.data[i];
  return sum;
}

class SoundData : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(openArchive(PELK_ARCHIVE)) << archiveFailure(); }
  void TearDown() override { closeArchive(); }
  static Sample load(const char* name) { return Sample(loadWaveSample(name)); }
};

TEST_F(SoundData, TheEmptyModuleAndEveryEffectLoad) {
  ModModule* module = loadModule("null.mod");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(archiveEntrySize(openArchiveEntry("null.mod")), 2108u);
  EXPECT_EQ(module->channels, 4);
  EXPECT_EQ(module->songLength, 1);
  EXPECT_NE(module->patterns[0], nullptr);
  EXPECT_EQ(module->patterns[1], nullptr);
  for (int s = 0; s < 32; ++s) EXPECT_EQ(module->sampleData[s], nullptr);
  freeModule(module);

  int underOneSecond = 0;
  for (const char* name : kStageEffects) {
    const Sample s = load(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->period, 447) << name;
    EXPECT_EQ(archiveEntrySize(openArchiveEntry(name)), 44 + s->length) << name << ": a chunk besides the data";
    EXPECT_LE(s->length, 3 * kRate) << name;
    underOneSecond += s->length < kRate;
    if (std::string(name) != "whoosh.wav") {
      EXPECT_GE(peakBetween(*s, 0, 3), 100) << name << " is too quiet";
    }
  }
  EXPECT_GE(underOneSecond, 13);
}

// Sounds restarted often are heard only in their first milliseconds; the fly-out is played on
// three voices at once.
TEST_F(SoundData, EachSoundFitsHowItIsPlayed) {
  constexpr double kFrame = 15 / (1193182.0 / 2125);  // a frame of the usual period
  for (const char* name : {"shot.wav", "item4.wav"}) {
    const Sample s = load(name);
    EXPECT_LT(s->length, 0.08 * kRate) << name;
  }
  const Sample shot = load("shot.wav");
  EXPECT_GE(energyBetween(*shot, 0, 0.025), 0.8 * energyBetween(*shot, 0, 0.08));
  for (const char* name : {"boom1.wav", "pangs2.wav"}) {
    const Sample s = load(name);
    EXPECT_GE(peakBetween(*s, 0, 0.005), 60) << name << " must sound from its first sample";
    EXPECT_GE(peakBetween(*s, 0, kFrame), 100) << name;
  }
  const Sample whoosh = load("whoosh.wav");
  EXPECT_NEAR(peakBetween(*whoosh, 0, 3), 128 / 3, 8);
  EXPECT_GT(load("warp.wav")->length, 2 * kRate);
  EXPECT_GT(load("bombpan2.wav")->length, load("boom2.wav")->length);
}

}  // namespace
