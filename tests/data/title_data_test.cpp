// The title's data as the build made it: its built-in palette against the plan and the rules the
// title's greying and shadows need, and stage 1's map and tiles from the built archive against
// the loader's checks, the title's ground colours, the loop and the attract stage's length.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "formats/little_endian.h"
#include "formats/tile_map_check.h"
#include "frames/title.h"
#include "palettes/title_palette.h"
#include "tools/art/kit/contact_sheet.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/stage1/ground_checks.h"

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

// The chosen item is its highlighted picture drawn over it. 249 is only the plate behind the
// letters and the knob's gem: no letter or outline pixel of the plain word turns 249 (the plate
// takes the place of the drop shadow), and at every blue the pulse
// gives 249 (40 down to 0 in steps of 2) the letters' faces stay clearly lighter than the plate,
// the ink outline round them and their drop shadow. The figure: the faces' mean grey is at least
// 20 steps (of 63) above the lightest of those at every level, and nine face pixels in ten at
// least 6 steps above it.
TEST_F(TitleData, TheChosenItemReadsAtEveryStepOfThePulse) {
  namespace t = frames::title;
  const std::pair<const Frame*, const Frame*> words[] = {
      {&t::item0, &t::item0Lit},   {&t::item1, &t::item1Lit},   {&t::item2, &t::item2Lit},   {&t::item3, &t::item3Lit},
      {&t::label0, &t::label0Lit}, {&t::label1, &t::label1Lit}, {&t::label2, &t::label2Lit},
  };
  constexpr uint8_t kInk = 224, kDropShadow = 225, kHighlight = 249;
  for (const auto& [plain, lit] : words) {
    ASSERT_EQ(plain->width, lit->width);
    ASSERT_EQ(plain->height, lit->height);
    const std::vector<uint8_t> under = replayedFrame(*plain), over = replayedFrame(*lit);
    int faces = 0, plates = 0;
    for (size_t i = 0; i < over.size(); ++i) {
      if (under[i] != 0 && under[i] != kDropShadow) {
        EXPECT_NE(over[i], kHighlight) << "a letter or outline pixel of a plain word turns 249 at " << i;
      }
      faces += over[i] != 0 && over[i] != kInk && over[i] != kDropShadow && over[i] != kHighlight;
      plates += over[i] == kHighlight;
    }
    EXPECT_GT(faces, 0);
    EXPECT_GT(plates, 0) << "the highlight shows no 249";
    for (int level = 0; level <= 40; level += 2) {
      const int plate = greyOf({0, 0, static_cast<uint8_t>(level)});
      const int around = std::max({plate, greyOf(builtIn(kInk)), greyOf(builtIn(kDropShadow))});
      long sum = 0;
      int clear = 0;
      for (uint8_t v : over) {
        if (v == 0 || v == kInk || v == kDropShadow || v == kHighlight) continue;
        sum += greyOf(builtIn(v));
        clear += greyOf(builtIn(v)) >= around + 6;
      }
      EXPECT_GE(sum / faces - around, 20)
          << "mean face grey " << sum / faces << " against " << around << " at blue " << level;
      EXPECT_GE(clear * 10, faces * 9) << clear << " of " << faces << " face pixels stand out at blue " << level;
    }
  }
  // The knob: steel with a gem of 249, so most of it stays in sight when the gem goes black.
  const std::vector<uint8_t> knob = replayedFrame(t::knob);
  int shown = 0, gem = 0;
  for (uint8_t v : knob) {
    shown += v != 0;
    gem += v == kHighlight;
  }
  EXPECT_GT(gem, 0);
  EXPECT_LE(gem * 3, shown) << "the knob is mostly 249";
}

class Stage1Ground : public TitleData {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openArchive(PELK_ARCHIVE)) << archiveFailure();
    map_ = entry("stage1.map");
    tiles_ = entry("stage1b.til");
    closeArchive();
    ASSERT_EQ(checkTileMap("stage1.map", map_.data(), map_.size(), "stage1b.til", tiles_.size()), "");
    width_ = static_cast<int>(readLittle32(map_.data()));
    height_ = static_cast<int>(readLittle32(map_.data() + 4));
    for (int i = 0; i < width_ * height_; ++i)
      cells_.push_back(static_cast<int32_t>(readLittle32(map_.data() + 8 + 4 * i)));
  }

  static std::vector<uint8_t> entry(const char* name) {
    const int32_t index = openArchiveEntry(name);
    EXPECT_GE(index, 0) << name << " is not in the archive";
    if (index < 0) return {};
    std::vector<uint8_t> bytes(archiveEntrySize(index));
    EXPECT_EQ(readArchiveEntry(bytes.data(), 1, bytes.size(), index), bytes.size()) << name;
    return bytes;
  }

  std::vector<uint8_t> map_, tiles_;
  int width_ = 0, height_ = 0;
  std::vector<int32_t> cells_;
};

// The attract stage scrolls from progress 200, its first screen, to 4000: 3800 lines, 238 rows.
constexpr int kAttractRows = 238;

TEST_F(Stage1Ground, TheMapIsTwentyWideAndLongerThanTheAttractStage) {
  EXPECT_EQ(width_, 20);
  EXPECT_GE(height_ - 1, kAttractRows + stage1::kScreenRows);
  EXPECT_EQ(stage1::repeatedScreens(cells_, width_, height_, kAttractRows), 0);
}

TEST_F(Stage1Ground, TilesUseOnlyTheTitlesGroundColoursWhoseShadowsShow) {
  std::array<bool, 256> ground;
  std::string why;
  ASSERT_TRUE(groundIndices(plan_, "title.pal", ground, why)) << why;
  std::array<int, 256> uses{};
  for (size_t i = 0; i < tiles_.size(); ++i) {
    ++uses[tiles_[i]];
    EXPECT_TRUE(ground[tiles_[i]]) << "tile " << i / 256 << " uses " << int{tiles_[i]};
  }
  // Two thirds of grey still tells the ground apart, and shadows two entries on show on it: the
  // tiles spread over a good range of greys, and most pixels have a darker entry two on.
  int darkest = 255, lightest = 0;
  long shadowed = 0;
  for (size_t n = 0; n < 256; ++n) {
    if (!uses[n]) continue;
    const int g = greyOf(builtIn(n)) * 2 / 3;
    darkest = std::min(darkest, g);
    lightest = std::max(lightest, g);
    if (greyOf(builtIn(n + 2)) * 2 / 3 < g) shadowed += uses[n];
  }
  EXPECT_GE(lightest - darkest, 20);
  EXPECT_GE(shadowed * 10, static_cast<long>(tiles_.size()) * 9);
}

// After row 1 the map goes on with row h − 1: that join changes the picture no more than the
// ordinary joins between rows do.
TEST_F(Stage1Ground, TheLoopJoinsWithoutASeam) {
  std::vector<uint8_t> greys(256);
  for (size_t n = 0; n < 256; ++n) greys[n] = static_cast<uint8_t>(greyOf(builtIn(n)));
  EXPECT_TRUE(stage1::loopJoinIsOrdinary(cells_, width_, height_, tiles_, greys, 0.95));
  // A join the map does not make, row 1 above row 100, is rougher than that.
  EXPECT_GT(stage1::joinDifference(cells_, width_, tiles_, greys, 1, 100),
            stage1::joinDifference(cells_, width_, tiles_, greys, height_ - 1, 1));
}

}  // namespace
