// Stages 5 and 6 show every frame they link under "pelk.pal", whose entries beside the shared
// sprite block hold the two later stages' grounds. A sprite painted in another program's ground colours
// (stage 2's, say) comes out in snow, slate or ash there; and a crater stamped into the ground
// in anything but that ground's ramps breaks the shadows, which show the ground pixel + 2.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "formats/frame.h"
#include "frames/scorchmark.h"
#include "frames/stage5crater.h"
#include "sortie5_frame_sets.h"
#include "sortie6_frame_sets.h"
#include "tools/art/kit/contact_sheet.h"
#include "tools/art/kit/palette_plan.h"

namespace {

constexpr const char* kStage5Palette = "pelk.pal";

// The programs drawn under that palette and every frame set each links.
const struct {
  const char* name;
  std::span<const FrameSet* const> sets;
} kPrograms[] = {{"sortie5", kSortie5FrameSets}, {"sortie6", kSortie6FrameSets}};

// What stage 5 stamps into its ground: the ground turret's crater and the hover boss's, which is
// stage 6's scorch mark.
const struct {
  const char* name;
  const Frame* frame;
} kGroundStamps[] = {{"the turret's crater", &frames::stage5crater::turretCrater},
                     {"the boss's crater", &frames::scorchmark::scorchMark}};

bool isGroundStamp(const Frame* frame) {
  for (const auto& stamp : kGroundStamps)
    if (stamp.frame == frame) return true;
  return false;
}

// The entries a frame uses, transparent 0 left out, that `fits` turns down.
template <typename Fits>
std::set<int> entriesOutside(const Frame& frame, Fits fits) {
  std::set<int> outside;
  for (uint8_t entry : replayedFrame(frame))
    if (entry != 0 && !fits(entry)) outside.insert(entry);
  return outside;
}

std::string listed(const std::set<int>& entries) {
  std::string text;
  for (int e : entries) text += (text.empty() ? "" : " ") + std::to_string(e);
  return text;
}

class LaterStageColours : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    ASSERT_TRUE(loadPalettePlan(PELK_PLAN, plan_, why)) << why;
    const PlanPalette* palette = plan_.palette(kStage5Palette);
    ASSERT_NE(palette, nullptr) << "the plan has no " << kStage5Palette;
    ASSERT_TRUE(palette->shadows) << kStage5Palette << " shows no shadows";
    ASSERT_TRUE(buildPalette(plan_, kStage5Palette, colours_, why)) << why;
    sprite_.fill(false);
    groundRampBlock_.fill(-1);
    groundBlock_.fill(-1);
    for (size_t b = 0; b < palette->blocks.size(); ++b) {
      const PlanBlock* block = plan_.block(palette->blocks[b]);
      ASSERT_NE(block, nullptr) << palette->blocks[b];
      for (const PlanRange& range : block->ranges)
        for (int i : range.indices) {
          const auto e = static_cast<size_t>(i);
          if (block->role == BlockRole::sprites && range.kind == RangeKind::ramp) sprite_[e] = true;
          if (block->role != BlockRole::ground) continue;
          groundBlock_[e] = static_cast<int>(b);
          if (range.kind == RangeKind::ramp) groundRampBlock_[e] = static_cast<int>(b);
        }
    }
  }

  static const FrameSet* linkedSet(const std::string& name) {
    for (const FrameSet* set : kSortie5FrameSets)
      if (name == set->name) return set;
    return nullptr;
  }

  static PalettePlan plan_;
  static std::array<Rgb6, 256> colours_;
  static std::array<bool, 256> sprite_;          // the ramps of the palette's sprite blocks
  static std::array<int, 256> groundRampBlock_;  // the ground block whose ramp holds the entry, or -1
  static std::array<int, 256> groundBlock_;      // the ground block holding the entry (ramp, cycle, shade), or -1
};

PalettePlan LaterStageColours::plan_;
std::array<Rgb6, 256> LaterStageColours::colours_;
std::array<bool, 256> LaterStageColours::sprite_;
std::array<int, 256> LaterStageColours::groundRampBlock_;
std::array<int, 256> LaterStageColours::groundBlock_;

// The list comes from the program's link: the sets every layer of it brings, not only the stage's
// own. If it lost the player's, the effects' or the stamps' sets, the tests below would pass on
// nothing.
TEST_F(LaterStageColours, TheListHoldsEverySetTheProgramDrawsWith) {
  for (const char* name : {"ship0", "ship1", "shipfx", "shots", "weapons", "explosions", "effects", "hud", "stageflow",
                           "stage2air", "stage5air", "stage5boss", "stage5bossparts", "stage5turrets", "stage6air",
                           "stage6turrets", "stage5crater", "scorchmark"})
    EXPECT_NE(linkedSet(name), nullptr) << "sortie5 links no set " << name;
  for (const auto& stamp : kGroundStamps) {
    bool linked = false;
    for (const FrameSet* set : kSortie5FrameSets)
      for (int32_t i = 0; i < set->frameCount; ++i) linked |= set->frames[i].frame == stamp.frame;
    EXPECT_TRUE(linked) << stamp.name << " is in no set sortie5 links";
  }
}

// Every frame but the ground stamps keeps to the sprite block: the entries that hold the same
// colour in every palette. Stage 6 stamps the boss's scorch mark too, and shares stage 5's flyers
// and turrets, so both programs' links are checked.
TEST_F(LaterStageColours, EverySpriteKeepsToThePalettesSpriteEntries) {
  for (const auto& program : kPrograms)
    for (const FrameSet* set : program.sets)
      for (int32_t i = 0; i < set->frameCount; ++i) {
        const Frame& frame = *set->frames[i].frame;
        if (isGroundStamp(&frame)) continue;
        const std::set<int> outside = entriesOutside(frame, [](uint8_t e) { return sprite_[e]; });
        EXPECT_TRUE(outside.empty()) << program.name << ": " << set->name << "::" << set->frames[i].name
                                     << " (set colours \"" << set->colours << "\") uses entries " << listed(outside)
                                     << ", which " << kStage5Palette << " gives its ground";
      }
}

// A crater is ground: every pixel lies on a ramp of one of the palette's grounds (never a cycle,
// which would flow, nor a shade, which only shadows reach), and the entry two on, which a shadow
// over it shows, is a darker colour of the same ground.
TEST_F(LaterStageColours, TheCratersArePaintedInTheGroundsRampsAndShadowDarker) {
  for (const auto& [what, stamp] : kGroundStamps) {
    const std::set<int> offRamp = entriesOutside(*stamp, [](uint8_t e) { return groundRampBlock_[e] >= 0; });
    EXPECT_TRUE(offRamp.empty()) << what << " uses entries " << listed(offRamp) << ", on no ground ramp of "
                                 << kStage5Palette;
    const std::set<int> badShadow = entriesOutside(*stamp, [](uint8_t e) {
      if (e + 2 > 255 || groundRampBlock_[e] < 0) return false;
      const auto under = static_cast<size_t>(e + 2);
      return groundBlock_[under] == groundRampBlock_[e] && greyOf(colours_[under]) < greyOf(colours_[e]);
    });
    EXPECT_TRUE(badShadow.empty()) << what << ": a shadow over entries " << listed(badShadow)
                                   << " leaves their ground or does not darken it";
    EXPECT_FALSE(replayedFrame(*stamp).empty()) << what;
  }
}

}  // namespace
