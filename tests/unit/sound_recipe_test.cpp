// Sound recipes: what a recipe says reaches the synth, a line that says something else stops
// the build naming it, and the synth keeps the game's format.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/sound/recipe.h"
#include "tools/sound/synth.h"

namespace {

TEST(SoundRecipe, SettingsAndCurvesReachTheLayers) {
  Recipe r;
  std::string why;
  ASSERT_TRUE(
      parseRecipe("# a test\nlength 0.5\nseed 7\npeak 0.5\n\nlayer square\n  duty 0.25\n"
                  "  pitch 1000@0 250@0.2  # two octaves down\n  amp 0@0 1@0.01 0@0.5\n"
                  "  notes 0 7 12 0.1\nlayer noise\n  start 0.1\n  lowpass 2000\n",
                  "t.sfx", r, why))
      << why;
  EXPECT_EQ(r.length, 0.5);
  EXPECT_EQ(r.seed, 7u);
  ASSERT_EQ(r.layers.size(), 2u);
  const Layer& square = r.layers[0];
  EXPECT_EQ(square.duty, 0.25);
  EXPECT_EQ(square.notes, (std::vector<double>{0, 7, 12}));
  EXPECT_EQ(square.noteLength, 0.1);
  EXPECT_NEAR(curveAt(square.pitch, 0.1, true), 500, 1e-9);  // halfway is one octave
  EXPECT_NEAR(curveAt(square.amp, 0.255), 0.5, 1e-9);
  EXPECT_EQ(curveAt(square.amp, 9), 0);
  EXPECT_EQ(r.layers[1].start, 0.1);
  EXPECT_EQ(curveAt(r.layers[1].lowpass, 0.3, true), 2000);
}

TEST(SoundRecipe, AnythingElseNamesItsLine) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"length 0.5\nlayer organ\n", "t.sfx:2:"},
      {"length 0.5\npitch 100\nlayer sine\n", "t.sfx:2:"},
      {"layer sine\n", "t.sfx:1:"},                              // no length
      {"length 3.5\nlayer sine\n", "t.sfx:1:"},                  // longer than 3 s
      {"length 1\nlayer sine\n amp 1@0.5 0@0.2\n", "t.sfx:3:"},  // time running back
      {"length 1\nlayer sine\n amp loud\n", "t.sfx:3:"},
      {"length 1\nlayer square\n duty 1\n", "t.sfx:3:"},
      {"length 1\nlayer speech\n", "t.sfx:2:"},  // no text
      {"length 1\n", "t.sfx:1:"},                // no layer
  };
  for (const auto& c : cases) {
    Recipe r;
    std::string why;
    EXPECT_FALSE(parseRecipe(c.text, "t.sfx", r, why)) << c.text;
    EXPECT_EQ(why.rfind(c.line, 0), 0u) << c.text << " gave: " << why;
  }
}

TEST(SoundRecipe, TheSynthGivesEightKilohertzBytesAtTheRecipesPeak) {
  Recipe r;
  std::string why;
  ASSERT_TRUE(parseRecipe("length 0.25\npeak 0.5\nlayer sine\n pitch 500\n", "t.sfx", r, why)) << why;
  std::vector<uint8_t> samples;
  ASSERT_TRUE(renderRecipe(r, samples, why)) << why;
  ASSERT_EQ(samples.size(), 2000u);
  int peak = 0;
  for (uint8_t s : samples) peak = std::max(peak, std::abs(s - 128));
  EXPECT_NEAR(peak, 64, 1);
  EXPECT_EQ(samples.back(), 128);  // faded to silence, no click at the end
  // 500 Hz: 16 samples a cycle.
  int rises = 0;
  for (size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 128 && samples[i] >= 128;
  EXPECT_NEAR(rises, 125, 2);
}

}  // namespace
