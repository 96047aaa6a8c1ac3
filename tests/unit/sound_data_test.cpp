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
    // The fly-out's whoosh plays on three voices at once; the frequent effects and the smallest
    // explosion are soft by design (below).
    const std::string n = name;
    if (n != "whoosh.wav" && n != "shot.wav" && n != "e_crash.wav" && n != "pang1.wav") {
      EXPECT_GE(peakBetween(*s, 0, 3), 100) << name << " is too quiet";
    }
  }
  EXPECT_GE(underOneSecond, 13);
}

// The energy below `hz` (one pole, at the kit's rate) as a part of the whole.
double lowShare(const ModSample& s, double hz) {
  const double a = std::exp(-2 * 3.141592653589793 * hz / kRate);
  double low = 0, all = 0, y = 0;
  for (uint32_t i = 0; i < s.length; ++i) {
    y = (1 - a) * s.data[i] + a * y;
    low += y * y;
    all += static_cast<double>(s.data[i]) * s.data[i];
  }
  return all > 0 ? low / all : 0;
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

// In a two-ship fight the shot starts 28 times a second and the strike on armour 11: they are
// soft and short, so they never bury the music and the explosions, yet still heard.
TEST_F(SoundData, TheFrequentEffectsAreSoftAndShort) {
  const struct {
    const char* name;
    double longest;  // seconds
  } frequent[] = {{"shot.wav", 0.045}, {"e_crash.wav", 0.08}};
  for (const auto& f : frequent) {
    SCOPED_TRACE(f.name);
    const Sample s = load(f.name);
    ASSERT_NE(s, nullptr);
    EXPECT_LE(s->length, f.longest * kRate);
    EXPECT_LE(peakBetween(*s, 0, 1), 52) << "at most 40 % of full scale";
    EXPECT_GE(peakBetween(*s, 0, 1), 24) << "still heard";
  }
}

// The explosions tell their size: from an enemy's crack (pang1) through the larger blast
// (pang2) to a ship or the boss going (boom2), each longer, louder and deeper than the last.
TEST_F(SoundData, TheExplosionsGrowWithTheirSize) {
  const char* const bySize[] = {"pang1.wav", "pang2.wav", "boom2.wav"};
  for (size_t i = 0; i + 1 < std::size(bySize); ++i) {
    SCOPED_TRACE(std::string(bySize[i]) + " before " + bySize[i + 1]);
    const Sample smaller = load(bySize[i]), larger = load(bySize[i + 1]);
    ASSERT_NE(smaller, nullptr);
    ASSERT_NE(larger, nullptr);
    EXPECT_GE(larger->length, smaller->length * 3 / 2);
    EXPECT_GT(peakBetween(*larger, 0, 3), peakBetween(*smaller, 0, 3));
    EXPECT_GT(lowShare(*larger, 250), lowShare(*smaller, 250));
  }
  EXPECT_LT(lowShare(*load("pang1.wav"), 250), 0.5) << "the smallest has no rumble";
}

}  // namespace
