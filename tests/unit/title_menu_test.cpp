// The title menu's rules that a run shows only over minutes: the option ranges, the knob's
// place, the highlight's walk without wrapping, the attract stage's choice, the pulse and the
// greyed stage colours.
#include "title/title_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/palette.h"
#include "engine/title_token.h"
#include "palettes/title_palette.h"
#include "title/title.h"
#include "title/title_screen.h"

namespace {

struct OptionCase {
  int32_t row;
  int32_t before;
  int key;
  int32_t after;
};

int32_t& optionValue(Config& config, int32_t row) {
  return row == 0 ? config.frameDelay : row == 1 ? config.effectVolume : config.musicVolume;
}

}  // namespace

// Each value stops at its ends and a volume step that would pass an end lands on it.
TEST(TitleOptions, ValuesStayInTheirRanges) {
  using namespace menu_key;
  const OptionCase cases[] = {
      {0, 25, kLeft, 25},    {0, 0, kRight, 0}, {0, 15, kLeft, 16},    {0, 15, kRight, 14},
      {1, 254, kRight, 255}, {1, 2, kLeft, 0},  {1, 255, kRight, 255}, {1, 0, kLeft, 0},
      {2, 254, kRight, 255}, {2, 2, kLeft, 0},  {2, 127, kLeft, 124},  {2, 127, kUp, 127},
  };
  for (const OptionCase& c : cases) {
    Config config;
    optionValue(config, c.row) = c.before;
    const Config others = config;
    adjustOption(config, c.row, c.key);
    EXPECT_EQ(optionValue(config, c.row), c.after) << "row " << c.row << " from " << c.before << " key " << c.key;
    // Only the row's own value moves.
    optionValue(config, c.row) = c.before;
    EXPECT_EQ(config, others);
  }
}

TEST(TitleOptions, KnobsSitAlongTheBarByValue) {
  Config config;
  config.frameDelay = 15;
  config.effectVolume = 255;
  config.musicVolume = 127;
  EXPECT_EQ(kScreenCentreX + knobOffset(config, 0), 200);
  EXPECT_EQ(knobOffset(config, 1), 100);
  EXPECT_EQ(knobOffset(config, 2), 49);
  config.frameDelay = 25;
  EXPECT_EQ(knobOffset(config, 0), 0);
  config.frameDelay = 0;
  EXPECT_EQ(knobOffset(config, 0), 100);
}

// Up on the first entry and Down on the last stay; H and P are the arrows' codes.
TEST(TitleMenu, HighlightWalksWithoutWrapping) {
  EXPECT_EQ(menuMove(0, menu_key::kUp, 3), 0);
  EXPECT_EQ(menuMove(3, menu_key::kDown, 3), 3);
  EXPECT_EQ(menuMove(2, menu_key::kDown, 2), 2);
  EXPECT_EQ(menuMove(1, 'H', 3), 0);
  EXPECT_EQ(menuMove(1, 'P', 3), 2);
  EXPECT_EQ(menuMove(1, menu_key::kEnter, 3), 1);
  EXPECT_EQ(menuMove(1, 'h', 3), 1);
}

TEST(TitleMenu, TheAttractStageEndStartsTheGameUnderTheHighlight) {
  EXPECT_EQ(menuChoiceAtAttractEnd(0), 1);
  EXPECT_EQ(menuChoiceAtAttractEnd(1), 2);
  EXPECT_EQ(menuChoiceAtAttractEnd(2), 1);
  EXPECT_EQ(menuChoiceAtAttractEnd(3), 1);
}

// The blue runs 40, 40, 38 … 2, 0, 0, 2 … 40, 40: a period of 42 frames.
TEST(TitleMenu, HighlightPulsesWithAPauseAtEachEnd) {
  HighlightPulse pulse;
  std::vector<int32_t> shown;
  for (int i = 0; i < 44; ++i) {
    pulse.run();
    shown.push_back(palette.current[kHighlightColour * 3 + 2]);
    EXPECT_EQ(palette.current[kHighlightColour * 3], 0);
  }
  std::vector<int32_t> expected = {40};
  for (int32_t v = 40; v >= 0; v -= 2) expected.push_back(v);
  for (int32_t v = 0; v <= 40; v += 2) expected.push_back(v);
  expected.push_back(40);
  ASSERT_EQ(expected.size(), 44u);
  EXPECT_EQ(shown, expected);
}

TEST(TitlePalette, StageColoursShowGreyTitleColoursAsStored) {
  EXPECT_EQ(titleGrey(63, 0, 0), 12);
  EXPECT_EQ(titleGrey(63, 63, 63), 42);
  EXPECT_EQ(titleGrey(0, 0, 0), 0);
  setGreyBackgroundPalette();
  for (int i = 0; i < 256; ++i) {
    const uint8_t* stored = &kTitlePalette[static_cast<size_t>(i) * 3];
    const uint8_t* shown = &palette.current[i * 3];
    if (i < 224) {
      const uint8_t grey = titleGrey(stored[0], stored[1], stored[2]);
      EXPECT_EQ(shown[0], grey) << i;
      EXPECT_EQ(shown[1], grey) << i;
      EXPECT_EQ(shown[2], grey) << i;
    } else {
      EXPECT_EQ(shown[0], stored[0]) << i;
      EXPECT_EQ(shown[1], stored[1]) << i;
      EXPECT_EQ(shown[2], stored[2]) << i;
    }
  }
}

// Only the exact word, and a directory after it, let the title start.
TEST(TitleArguments, TokenAndDirectoryAreRequired) {
  std::string dir, why;
  const char* right[] = {"opener", kTitleToken, "game/"};
  ASSERT_TRUE(checkTitleArguments(3, right, dir, why));
  EXPECT_EQ(dir, "game/");
  std::string upper = kTitleToken;
  for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
  const char* shouted[] = {"opener", upper.c_str(), "game/"};
  const char* none[] = {"opener", nullptr};
  const char* noDirectory[] = {"opener", kTitleToken, nullptr};
  EXPECT_FALSE(checkTitleArguments(3, shouted, dir, why));
  EXPECT_FALSE(checkTitleArguments(1, none, dir, why));
  EXPECT_FALSE(checkTitleArguments(2, noDirectory, dir, why));
  EXPECT_FALSE(why.empty());
}

TEST(TitleToken, IsNineLowerCaseLetters) {
  const std::string token = kTitleToken;
  ASSERT_EQ(token.size(), 9u);
  for (const char c : token) EXPECT_TRUE(c >= 'a' && c <= 'z') << token;
}
