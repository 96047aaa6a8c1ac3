// The title's data as the build made it: its built-in palette against the plan and the rules the
// title's greying and shadows need.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "palettes/title_palette.h"
#include "tools/art/kit/palette_plan.h"

namespace {

class TitleData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    ASSERT_TRUE(loadPalettePlan(PELK_PLAN, plan_, why)) << why;
  }
  static PalettePlan plan_;
};

PalettePlan TitleData::plan_;

Rgb6 builtIn(size_t entry) {
  return {kTitlePalette[3 * entry], kTitlePalette[3 * entry + 1], kTitlePalette[3 * entry + 2]};
}

TEST_F(TitleData, TheBuiltInPaletteIsThePlans) {
  std::array<Rgb6, 256> planned;
  std::string why;
  ASSERT_TRUE(buildPalette(plan_, "title.pal", planned, why)) << why;
  for (size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(builtIn(i).r, planned[i].r) << "entry " << i;
    EXPECT_EQ(builtIn(i).g, planned[i].g) << "entry " << i;
    EXPECT_EQ(builtIn(i).b, planned[i].b) << "entry " << i;
  }
  const PlanPalette* title = plan_.palette("title.pal");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->shadows);
}

// Tiles keep to 128-221 and every tile colour's shadow, two entries on, is a darker colour of the
// same ramp or its shade; 222 and 223 hold nothing a tile may use.
TEST_F(TitleData, GroundRampsStepDownByTwoToAShade) {
  std::array<bool, 256> ground;
  std::string why;
  ASSERT_TRUE(groundIndices(plan_, "title.pal", ground, why)) << why;
  int tileColours = 0;
  for (size_t n = 0; n < 256; ++n) {
    if (!ground[n]) continue;
    ++tileColours;
    EXPECT_GE(n, 128u);
    EXPECT_LE(n, 221u);
    EXPECT_LT(greyOf(builtIn(n + 2)), greyOf(builtIn(n))) << "the shadow of entry " << n << " is not darker";
  }
  EXPECT_GE(tileColours, 60);
  const PlanBlock* stage1 = plan_.block("stage1");
  ASSERT_NE(stage1, nullptr);
  int shades = 0;
  for (const PlanRange& range : stage1->ranges) {
    if (range.kind == RangeKind::shade) {
      ++shades;
      continue;
    }
    ASSERT_GE(range.indices.size(), 2u) << range.name;
    for (size_t i = 1; i < range.indices.size(); ++i)
      EXPECT_EQ(range.indices[i], range.indices[i - 1] - 2) << range.name << " does not step down by two";
    const int shade = range.indices.front() + 2;
    const PlanRange* owner = nullptr;
    for (const PlanRange& r : stage1->ranges)
      for (int i : r.indices)
        if (i == shade) owner = &r;
    ASSERT_NE(owner, nullptr) << range.name << " has no shade at " << shade;
    EXPECT_EQ(owner->kind, RangeKind::shade) << range.name;
  }
  EXPECT_GE(shades, 1);
}

// 224-255 are the title's own; 249, the highlight, is one entry of its own that the menu pulses.
TEST_F(TitleData, TitleGraphicsHoldTheTopEntriesWithTheHighlightAt249) {
  std::array<bool, 256> allowed;
  std::string why;
  ASSERT_TRUE(allowedIndices(plan_, "title", allowed, why)) << why;
  for (size_t n = 0; n < 256; ++n) EXPECT_EQ(allowed[n], n >= kTitleFirstEntry) << "entry " << n;
  const PlanRange* highlight = plan_.range("highlight");
  ASSERT_NE(highlight, nullptr);
  ASSERT_EQ(highlight->indices.size(), 1u);
  EXPECT_EQ(highlight->indices[0], 249);
}

}  // namespace
