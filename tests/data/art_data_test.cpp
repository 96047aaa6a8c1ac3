// The game's own data as the build made it: the frames of the ship, explosion and HUD sets against
// the sizes, boxes, hit rectangles and timings the game's rules give them (written out here, not
// read from the catalogues), the palettes against the palette plan, the stage-2 map and tiles
// from the built archive against the loader's checks and the stage's needs, and the art tools'
// outputs against themselves run twice.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "engine/font.h"
#include "engine/hud.h"
#include "engine/tile_map.h"
#include "formats/direction_steps.h"
#include "formats/frame.h"
#include "formats/little_endian.h"
#include "formats/stage6_vocabulary.h"
#include "formats/tile_map_check.h"
#include "frames/effects.h"
#include "frames/explosions.h"
#include "frames/hud.h"
#include "frames/ship0.h"
#include "frames/ship1.h"
#include "frames/shipfx.h"
#include "frames/shots.h"
#include "frames/stage2air.h"
#include "frames/stage2boss.h"
#include "frames/stage2ground.h"
#include "frames/stage6air.h"
#include "frames/stage6boss.h"
#include "frames/stage6turrets.h"
#include "frames/stageflow.h"
#include "frames/title.h"
#include "frames/weapons.h"
#include "tests/shell_word.h"
#include "tests/test_root.h"
#include "tools/art/kit/contact_sheet.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/stage2/ground_checks.h"
#include "tools/art/stage2/hazard_frames.h"
#include "tools/art/stage5/ground.h"
#include "tools/art/stage6/air_hazards.h"
#include "tools/art/stage6/ground.h"
#include "tools/art/stage6/turrets.h"
#include "tools/script/script_text.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The fifteen frame sets that the whole-set checks walk and that setNamed searches. A set missing
// from this list cannot be looked up by name, and it is not checked for flat frames or for palette
// entries it may not use.
const FrameSet* const kSets[] = {
    &frames::ship0::frameSet,      &frames::ship1::frameSet,      &frames::shipfx::frameSet,
    &frames::explosions::frameSet, &frames::hud::frameSet,        &frames::shots::frameSet,
    &frames::effects::frameSet,    &frames::weapons::frameSet,    &frames::stage2ground::frameSet,
    &frames::stage2air::frameSet,  &frames::stage2boss::frameSet, &frames::title::frameSet,
    &frames::stage6boss::frameSet, &frames::stage6air::frameSet,  &frames::stage6turrets::frameSet};

// Finds a set by exact name with a linear search over kSets and returns null when nothing matches.
// The hazard and player-set checks treat null as a failure, so every name they use must belong to
// a set listed above.
const FrameSet* setNamed(const char* name) {
  // Converting to std::string compares the names by their contents rather than by the two C-string
  // pointers.
  for (const FrameSet* set : kSets)
    if (std::string(set->name) == name) return set;
  return nullptr;
}

// Width and height pairs for the expectation tables below. Each table lists them in the same order
// as the animation's steps.
struct Size {
  int32_t width, height;
};

// Checks that the box (left, top, right, bottom) spans exactly the frame, centred on the position,
// with the odd pixel on the right or at the bottom. A 27-wide frame gets left -13 and right 14,
// because the division by 2 truncates.
void expectCentred(const Frame& f, const std::string& what) {
  EXPECT_EQ(f.box[0], -(f.width / 2)) << what;
  EXPECT_EQ(f.box[2], f.box[0] + f.width) << what;
  EXPECT_EQ(f.box[1], -(f.height / 2)) << what;
  EXPECT_EQ(f.box[3], f.box[1] + f.height) << what;
}

// Each of a frame's three hit rectangles must lie inside the given bounds, inclusive on every
// side. Each must also be non-empty: left strictly less than right and top strictly less than
// bottom.
void expectHitsWithin(const Frame& f, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      const std::string& what) {
  for (int k = 0; k < 3; ++k) {
    EXPECT_GE(f.hitLeft[k], left) << what << " rectangle " << k;
    EXPECT_LE(f.hitRight[k], right) << what << " rectangle " << k;
    EXPECT_GE(f.hitTop[k], top) << what << " rectangle " << k;
    EXPECT_LE(f.hitBottom[k], bottom) << what << " rectangle " << k;
    EXPECT_LT(f.hitLeft[k], f.hitRight[k]) << what << " rectangle " << k;
    EXPECT_LT(f.hitTop[k], f.hitBottom[k]) << what << " rectangle " << k;
  }
}

// Used for frames whose hit area is the whole picture: all three rectangles must equal the box. A
// frame with a narrower core fails here and needs expectHitsWithin or an explicit rectangle list
// instead.
void expectHitsAreTheBox(const Frame& f, const std::string& what) {
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(f.hitLeft[k], f.box[0]) << what;
    EXPECT_EQ(f.hitTop[k], f.box[1]) << what;
    EXPECT_EQ(f.hitRight[k], f.box[2]) << what;
    EXPECT_EQ(f.hitBottom[k], f.box[3]) << what;
  }
}

// One ship look's three animation tables. The pointers carry no length, so each table's step count
// travels beside it, taken with std::size while the table is still an array.
struct Look {
  const char* name;
  const AnimStep* plain;
  const AnimStep* shielded;
  const AnimStep* arrival;
  size_t plainSteps, shieldedSteps, arrivalSteps;
};

// Both looks go through the same expectations, so ship0 and ship1 must keep the same step counts,
// sizes, hit cores and timings.
const Look kLooks[] = {
    {"look 0", frames::ship0::plain, frames::ship0::shielded, frames::ship0::shieldArrival,
     std::size(frames::ship0::plain), std::size(frames::ship0::shielded), std::size(frames::ship0::shieldArrival)},
    {"look 1", frames::ship1::plain, frames::ship1::shielded, frames::ship1::shieldArrival,
     std::size(frames::ship1::plain), std::size(frames::ship1::shielded), std::size(frames::ship1::shieldArrival)},
};

// Covers each look's nine plain bank steps, nine shielded steps and five shield-arrival steps,
// checking size, centring, hit area, timing and successor for every one.
TEST(ShipFrames, BankStepsHaveTheirSizesCoresAndTimings) {
  for (const Look& look : kLooks) {
    // Plain: nine bank steps, 27 to 37 wide and 32 high, centred; the hit rectangles cover only
    // the core; each step held 6 frames, repeating itself.
    ASSERT_EQ(look.plainSteps, 9u) << look.name;
    // The start values lie outside the allowed 27 to 37 range, so the first step sets both and the
    // later checks see the true extremes.
    int32_t narrowest = 99, widest = 0;
    for (int32_t k = 0; k < 9; ++k) {
      const AnimStep& s = look.plain[k];
      const std::string what = std::string(look.name) + " plain step " + std::to_string(k);
      EXPECT_GE(s.frame->width, 27) << what;
      EXPECT_LE(s.frame->width, 37) << what;
      EXPECT_EQ(s.frame->height, 32) << what;
      expectCentred(*s.frame, what);
      expectHitsWithin(*s.frame, -9, -7, 8, 10, what);
      // The tables hold one less than the number of frames a step is shown: ticks of 5 means six
      // frames. The turret checks further down compare raw ticks instead.
      EXPECT_EQ(s.ticks + 1, 6) << what;
      // A step whose successor is itself holds still, so the bank animation stays on one angle
      // until something outside the table selects another step.
      EXPECT_EQ(s.next, k) << what;
      EXPECT_EQ(s.dx, 0) << what;
      EXPECT_EQ(s.dy, 0) << what;
      narrowest = std::min(narrowest, s.frame->width);
      widest = std::max(widest, s.frame->width);
    }
    // Both extremes must actually occur: at least one step is exactly 27 wide and at least one
    // exactly 37, not merely within the range.
    EXPECT_EQ(narrowest, 27) << look.name;
    EXPECT_EQ(widest, 37) << look.name;
    // Step 4 is the middle of the nine bank steps, and it must be one of the 37-wide ones.
    EXPECT_EQ(look.plain[4].frame->width, 37) << look.name << ": step 4 flies level";

    // Shielded: the same steps in the shield, 30 to 40 wide and 35 high.
    ASSERT_EQ(look.shieldedSteps, 9u) << look.name;
    for (int32_t k = 0; k < 9; ++k) {
      const AnimStep& s = look.shielded[k];
      const std::string what = std::string(look.name) + " shielded step " + std::to_string(k);
      EXPECT_GE(s.frame->width, 30) << what;
      EXPECT_LE(s.frame->width, 40) << what;
      EXPECT_EQ(s.frame->height, 35) << what;
      expectCentred(*s.frame, what);
      // The shielded core bounds are a little larger than the plain ones (-9, -8 to 11, 12 against
      // -9, -7 to 8, 10), but the hits still cover the core and not the whole shield.
      expectHitsWithin(*s.frame, -9, -8, 11, 12, what);
      EXPECT_EQ(s.ticks + 1, 6) << what;
      EXPECT_EQ(s.next, k) << what;
    }

    // Shield arrival: a ring closing on the ship; the last step repeats; hits are the ring.
    const Size ring[5] = {{56, 51}, {50, 45}, {46, 41}, {42, 37}, {42, 37}};
    // Frames shown for steps 0 to 3 only. Step 4 is the last step and repeats itself, so its
    // timing is left unchecked by the guard below.
    const int32_t shown[4] = {3, 3, 2, 2};
    ASSERT_EQ(look.arrivalSteps, 5u) << look.name;
    for (int32_t k = 0; k < 5; ++k) {
      const AnimStep& s = look.arrival[k];
      const std::string what = std::string(look.name) + " arrival step " + std::to_string(k);
      EXPECT_EQ(s.frame->width, ring[k].width) << what;
      EXPECT_EQ(s.frame->height, ring[k].height) << what;
      expectCentred(*s.frame, what);
      expectHitsAreTheBox(*s.frame, what);
      if (k < 4) {
        EXPECT_EQ(s.ticks + 1, shown[k]) << what;
      }
      // Steps advance 0, 1, 2, 3, 4 and step 4 then loops on itself: min(k + 1, 4) gives 4 for
      // both k = 3 and k = 4.
      EXPECT_EQ(s.next, std::min(k + 1, 4)) << what;
    }
  }
}

// The exhaust flame grows through four steps of two frames each. It loops from step 3 back to 0
// through (k + 1) % 4.
TEST(ShipFrames, FlameAndStreaksHaveTheirSizesMovesAndTimings) {
  const Size flame[4] = {{3, 10}, {4, 16}, {4, 19}, {6, 23}};
  ASSERT_EQ(std::size(frames::shipfx::exhaustFlame), 4u);
  for (int32_t k = 0; k < 4; ++k) {
    const AnimStep& s = frames::shipfx::exhaustFlame[k];
    EXPECT_EQ(s.frame->width, flame[k].width) << k;
    EXPECT_EQ(s.frame->height, flame[k].height) << k;
    // With the top edge at 0, the flame hangs below the point it is placed at instead of being
    // centred on it.
    EXPECT_EQ(s.frame->box[1], 0) << k << ": hangs from its position";
    EXPECT_EQ(s.ticks + 1, 2) << k;
    EXPECT_EQ(s.next, (k + 1) % 4) << k;
  }

  // Respawn streak widths by step: they swell to 171 at step 2 and shrink back, and the last two
  // steps share width 21.
  const int32_t widths[7] = {42, 86, 171, 86, 42, 21, 21};
  // Each streak's table, its horizontal move and the side of its position it extends to.
  const struct {
    const char* name;
    const AnimStep* steps;
    size_t count;
    int32_t dx;
    bool extendsRight;
  } streaks[] = {{"A", frames::shipfx::respawnA, std::size(frames::shipfx::respawnA), -10, true},
                 {"B", frames::shipfx::respawnB, std::size(frames::shipfx::respawnB), 10, false}};
  for (const auto& streak : streaks) {
    ASSERT_EQ(streak.count, 7u) << streak.name;
    for (int32_t k = 0; k < 7; ++k) {
      const AnimStep& s = streak.steps[k];
      const std::string what = std::string("streak ") + streak.name + " step " + std::to_string(k);
      EXPECT_EQ(s.frame->width, widths[k]) << what;
      EXPECT_GE(s.frame->height, 11) << what;
      EXPECT_LE(s.frame->height, 12) << what;
      // Streak A has dx -10 and its left edge at the position; B has dx 10 and its right edge
      // there. Each picture therefore lies on the side opposite its move.
      EXPECT_EQ(streak.extendsRight ? s.frame->box[0] : s.frame->box[2], 0) << what;
      EXPECT_EQ(s.dx, streak.dx) << what;
      EXPECT_EQ(s.dy, 0) << what;
      EXPECT_EQ(s.ticks + 1, 2) << what;
      EXPECT_EQ(s.next, std::min(k + 1, 6)) << what;
    }
    // Step 6 shows the same Frame object as step 5 and loops on itself, so the streak ends holding
    // its last picture.
    EXPECT_EQ(streak.steps[6].frame, streak.steps[5].frame) << streak.name << ": step 6 repeats the last frame";
  }
}

// Each shot table with its expected sizes by step and its vertical move. The horizontal move is 0
// for every shot.
TEST(ShotFrames, EveryShotHasItsSizesMovesAndTimings) {
  const struct {
    const char* name;
    const AnimStep* steps;
    size_t count;
    std::vector<Size> sizes;  // by step
    int32_t dy;
  } shots[] = {
      {"vulcan",
       frames::shots::vulcan,
       std::size(frames::shots::vulcan),
       {{7, 17}, {7, 19}, {7, 19}, {7, 20}, {7, 20}, {7, 22}, {7, 22}, {7, 24}, {7, 24}, {7, 26}},
       -12},
      {"straight", frames::shots::straight, std::size(frames::shots::straight), {{5, 6}, {5, 8}}, -12},
      {"angled",
       frames::shots::angled,
       std::size(frames::shots::angled),
       {{7, 16}, {7, 12}, {12, 12}, {9, 9}, {12, 12}, {9, 9}},
       0},
      {"aimed", frames::shots::aimed, std::size(frames::shots::aimed), {{11, 13}, {13, 11}}, 0},
  };
  for (const auto& shot : shots) {
    // The count is asserted first so the sizes vector is never indexed past its end for a table of
    // the wrong length.
    ASSERT_EQ(shot.count, shot.sizes.size()) << shot.name;
    for (size_t k = 0; k < shot.count; ++k) {
      const AnimStep& s = shot.steps[k];
      const std::string what = std::string(shot.name) + " step " + std::to_string(k);
      EXPECT_EQ(s.frame->width, shot.sizes[k].width) << what;
      EXPECT_EQ(s.frame->height, shot.sizes[k].height) << what;
      expectCentred(*s.frame, what);
      expectHitsAreTheBox(*s.frame, what);
      EXPECT_EQ(s.dx, 0) << what;
      EXPECT_EQ(s.dy, shot.dy) << what;
      EXPECT_EQ(s.ticks + 1, 2) << what;
      // k ^ 1 pairs steps 0 with 1, 2 with 3, 4 with 5 and so on. This only closes for tables of
      // even length, as all four here are (10, 2, 6 and 2 steps).
      EXPECT_EQ(s.next, static_cast<int32_t>(k ^ 1)) << what << ": pairs alternate";
    }
  }
  // The leaning-left images are the leaning-right ones mirrored.
  EXPECT_EQ(replayedFrame(frames::shots::angledLeft0).size(), replayedFrame(frames::shots::angledRight0).size());

  // The hit burst has a 9×9 first step and eight 13×13 steps, two frames each, and ends by holding
  // step 8.
  ASSERT_EQ(std::size(frames::shots::hitBurst), 9u);
  for (int32_t k = 0; k < 9; ++k) {
    const AnimStep& s = frames::shots::hitBurst[k];
    EXPECT_EQ(s.frame->width, k == 0 ? 9 : 13) << k;
    EXPECT_EQ(s.frame->height, k == 0 ? 9 : 13) << k;
    EXPECT_EQ(s.ticks + 1, 2) << k;
    EXPECT_EQ(s.next, std::min(k + 1, 8)) << k;
  }
}

// Ten widths of laser segment, each in an even-height set and a taller set, indexed by w.
TEST(ShotFrames, LaserSegmentsHaveTheirWidthsAndHeights) {
  const Frame* even[10] = {&frames::shots::laser0, &frames::shots::laser1, &frames::shots::laser2,
                           &frames::shots::laser3, &frames::shots::laser4, &frames::shots::laser5,
                           &frames::shots::laser6, &frames::shots::laser7, &frames::shots::laser8,
                           &frames::shots::laser9};
  const Frame* tall[10] = {&frames::shots::laserTall0, &frames::shots::laserTall1, &frames::shots::laserTall2,
                           &frames::shots::laserTall3, &frames::shots::laserTall4, &frames::shots::laserTall5,
                           &frames::shots::laserTall6, &frames::shots::laserTall7, &frames::shots::laserTall8,
                           &frames::shots::laserTall9};
  for (int32_t w = 0; w < 10; ++w) {
    for (const bool isTall : {false, true}) {
      const Frame& f = isTall ? *tall[w] : *even[w];
      // Half-height of a segment: 10 in the even set. In the tall set it is 11 up to w = 2, 12 up
      // to w = 5 and 13 from w = 6. Example: tall segment w = 4 is 9 wide and 24 high, with box
      // -4, -12, 5, 12.
      const int32_t half = isTall ? (w < 3 ? 11 : w < 6 ? 12 : 13) : 10;
      const std::string what = std::string(isTall ? "tall" : "even") + " laser " + std::to_string(w);
      // An odd width of 2w + 1 puts column w on the position, and the box runs from -w to w + 1.
      EXPECT_EQ(f.width, 2 * w + 1) << what;
      EXPECT_EQ(f.height, 2 * half) << what;
      EXPECT_EQ(f.box[0], -w) << what;
      EXPECT_EQ(f.box[2], w + 1) << what;
      EXPECT_EQ(f.box[1], -half) << what;
      EXPECT_EQ(f.box[3], half) << what;
      expectHitsAreTheBox(f, what);
      // Every row is lit, so segments standing end to end draw one unbroken beam.
      const Bytes image = replayedFrame(f);
      // Reads column w of each row from the row-major picture. A zero there would leave a gap in
      // the beam where two segments meet.
      for (int32_t y = 0; y < f.height; ++y)
        EXPECT_NE(image[static_cast<size_t>(y * f.width + w)], 0) << what << " row " << y;
    }
  }
  EXPECT_EQ(frames::shots::beamHead.width, 1);
  EXPECT_EQ(frames::shots::beamHead.height, 1);
  // A run count of 0 means the head's sprite draws no pixel, although it has a 1×1 size.
  EXPECT_EQ(frames::shots::beamHead.sprite->runCount, 0) << "the beam's head is never seen";
}

TEST(WeaponFrames, TheBombsStepsSizesAndMoves) {
  namespace w = frames::weapons;
  // Per bomb step: size, vertical move, frames shown and successor. The first steps rise at dy -4
  // for 11 frames and then -2 for 6, 44 + 12 = 56 pixels when dy is counted per frame as in the
  // walk check. Then come the blast steps, and the last step holds itself.
  const struct {
    Size size;
    int32_t dy, shown, next;
  } steps[] = {{{10, 20}, -4, 11, 1}, {{10, 10}, -2, 6, 2},   {{10, 5}, 0, 3, 3},     {{151, 116}, 0, 4, 4},
               {{169, 143}, 0, 4, 5}, {{169, 143}, 0, 7, 6},  {{169, 143}, 0, 4, 7},  {{169, 143}, 0, 7, 8},
               {{169, 143}, 0, 4, 9}, {{151, 116}, 0, 4, 10}, {{110, 113}, 0, 2, 11}, {{110, 113}, 0, 1, 11}};
  // The table length must match the expectation list exactly, so an extra or missing step fails
  // before any step is compared.
  ASSERT_EQ(std::size(w::bomb), std::size(steps));
  for (size_t k = 0; k < std::size(steps); ++k) {
    const AnimStep& s = w::bomb[k];
    const std::string what = "bomb step " + std::to_string(k);
    EXPECT_EQ(s.frame->width, steps[k].size.width) << what;
    EXPECT_EQ(s.frame->height, steps[k].size.height) << what;
    expectCentred(*s.frame, what);
    expectHitsAreTheBox(*s.frame, what);
    EXPECT_EQ(s.dx, 0) << what;
    EXPECT_EQ(s.dy, steps[k].dy) << what;
    EXPECT_EQ(s.ticks + 1, steps[k].shown) << what;
    EXPECT_EQ(s.next, steps[k].next) << what;
  }
  // The blast rolls between two images of one size, and the steps that repeat show the same.
  EXPECT_NE(w::bomb[4].frame, w::bomb[5].frame);
  EXPECT_EQ(w::bomb[4].frame, w::bomb[6].frame);
  EXPECT_EQ(w::bomb[5].frame, w::bomb[7].frame);
  // Step 9 reuses step 3's Frame, the 151×116 picture that opens and closes the blast.
  EXPECT_EQ(w::bomb[3].frame, w::bomb[9].frame);
}

TEST(WeaponFrames, GuidedWeaponsTurnThroughTheirDirections) {
  namespace w = frames::weapons;
  // The laser: upright 13 × 25, across 25 × 13, the sizes between widening as it turns level.
  const Frame* lasers[12] = {&w::homingLaser0, &w::homingLaser1, &w::homingLaser2,  &w::homingLaser3,
                             &w::homingLaser4, &w::homingLaser5, &w::homingLaser6,  &w::homingLaser7,
                             &w::homingLaser8, &w::homingLaser9, &w::homingLaser10, &w::homingLaser11};
  // Direction 0 points straight up and direction 6 lies level. The twelve images turn between them
  // and back.
  EXPECT_EQ(lasers[0]->width, 13);
  EXPECT_EQ(lasers[0]->height, 25);
  EXPECT_EQ(lasers[6]->width, 25);
  EXPECT_EQ(lasers[6]->height, 13);
  // From direction 1 to 6, width may only grow and height only shrink, ties allowed. Directions 7
  // to 11 match 12 - d, so 7 has the size of 5 and 11 the size of 1.
  for (int d = 1; d < 12; ++d) {
    const std::string what = "laser " + std::to_string(d);
    if (d <= 6) {
      EXPECT_GE(lasers[d]->width, lasers[d - 1]->width) << what;
      EXPECT_LE(lasers[d]->height, lasers[d - 1]->height) << what;
    } else {
      EXPECT_EQ(lasers[d]->width, lasers[12 - d]->width) << what << " mirrors " << 12 - d;
      EXPECT_EQ(lasers[d]->height, lasers[12 - d]->height) << what << " mirrors " << 12 - d;
    }
    expectCentred(*lasers[d], what);
    expectHitsAreTheBox(*lasers[d], what);
  }
  // The missile's upright image is taller than wide, its level one wider than tall.
  EXPECT_LT(w::missile0.width, w::missile0.height);
  // Direction 6 of the missile is its level image, so it must be wider than tall.
  EXPECT_GT(w::missile6.width, w::missile6.height);
  // The arc missile drops 16, 12, 8, 4 and then 0 a frame, three frames a step, pointing up.
  ASSERT_EQ(std::size(w::arcLaunch), 5u);
  // The arc launch shows the upright missile throughout. Its dy goes 16, 12, 8, 4, 0 for three
  // frames each, which adds up to 48 + 36 + 24 + 12 = 120 pixels of drop before the last step
  // holds.
  for (int32_t k = 0; k < 5; ++k) {
    EXPECT_EQ(w::arcLaunch[k].frame, &w::missile0);
    EXPECT_EQ(w::arcLaunch[k].dy, 16 - 4 * k);
    EXPECT_EQ(w::arcLaunch[k].ticks + 1, 3);
    EXPECT_EQ(w::arcLaunch[k].next, std::min(k + 1, 4));
  }
}

// Each explosion set with its per-step sizes and frames shown. The length of the sizes vector sets
// how many drawn steps are expected.
TEST(ExplosionFrames, EverySetHasItsSizesTimingsAndEndStep) {
  const struct {
    const char* name;
    const AnimStep* steps;
    size_t count;
    std::vector<Size> sizes;
    std::vector<int32_t> shown;
  } sets[] = {
      {"A",
       frames::explosions::explosionA,
       std::size(frames::explosions::explosionA),
       {{87, 83}, {87, 83}, {81, 66}, {67, 57}, {52, 46}, {44, 37}, {36, 31}},
       {4, 3, 3, 3, 3, 3, 3}},
      {"B",
       frames::explosions::explosionB,
       std::size(frames::explosions::explosionB),
       {{41, 35}, {49, 41}, {56, 45}, {64, 49}, {65, 51}, {60, 49}, {56, 46}, {51, 43}, {47, 42}, {43, 36}},
       {2, 2, 3, 3, 2, 2, 2, 2, 3, 3}},
      {"C",
       frames::explosions::explosionC,
       std::size(frames::explosions::explosionC),
       {{31, 28}, {35, 33}, {42, 40}, {49, 48}, {52, 51}, {56, 55}, {48, 47}, {40, 39}, {31, 31}},
       {3, 3, 3, 3, 3, 3, 3, 2, 2}},
      {"D",
       frames::explosions::explosionD,
       std::size(frames::explosions::explosionD),
       {{21, 21}, {32, 31}, {33, 33}, {31, 31}, {31, 31}, {31, 31}, {27, 27}},
       {3, 3, 3, 3, 3, 3, 3}},
      // The later programs' D: quicker, 20 frames in all.
      {"DLater",
       frames::explosions::explosionDLater,
       std::size(frames::explosions::explosionDLater),
       {{22, 22}, {31, 28}, {33, 29}, {31, 27}, {27, 24}, {21, 19}, {17, 16}},
       {2, 4, 3, 3, 3, 3, 2}},
      {"E",
       frames::explosions::explosionE,
       std::size(frames::explosions::explosionE),
       {{12, 10}, {12, 10}, {12, 10}, {12, 10}, {12, 10}, {12, 10}, {12, 10}, {10, 10}},
       {1, 1, 1, 1, 1, 1, 1, 1}},
      {"F",
       frames::explosions::explosionF,
       std::size(frames::explosions::explosionF),
       {{5, 3}, {7, 9}, {9, 9}, {3, 8}},
       {2, 2, 2, 2}},
  };
  for (const auto& set : sets) {
    const size_t end = set.sizes.size();
    // Every frame in order, then the end step: a real step that is never drawn.
    ASSERT_EQ(set.count, end + 1) << set.name;
    for (size_t k = 0; k < end; ++k) {
      const AnimStep& s = set.steps[k];
      const std::string what = std::string("explosion ") + set.name + " step " + std::to_string(k);
      EXPECT_EQ(s.frame->width, set.sizes[k].width) << what;
      EXPECT_EQ(s.frame->height, set.sizes[k].height) << what;
      EXPECT_EQ(s.ticks + 1, set.shown[k]) << what;
      // Drawn steps advance strictly one at a time, so an explosion plays each picture once and
      // then reaches the end step.
      EXPECT_EQ(s.next, static_cast<int32_t>(k + 1)) << what;
      EXPECT_EQ(s.dx, 0) << what;
      EXPECT_EQ(s.dy, 0) << what;
      // Set F is drawn above its position, with its box bottom at or above 0. All other sets must
      // be centred.
      if (set.name[0] == 'F') {
        EXPECT_LE(s.frame->box[3], 0) << what << ": drawn above the position";
      } else {
        expectCentred(*s.frame, what);
      }
    }
    // The end step loops on itself, so an explosion that reaches it stays there instead of running
    // past its table.
    EXPECT_EQ(set.steps[end].next, static_cast<int32_t>(end)) << set.name << ": the end step stays where it is";
  }
  // F's last frame is 3×8, with its box from -1 to 2 across and -10 to -2 down, so it ends two
  // pixels above the position.
  const Frame& last = *frames::explosions::explosionF[3].frame;
  EXPECT_EQ(last.box[0], -1);
  EXPECT_EQ(last.box[2], 2);
  EXPECT_EQ(last.box[1], -10);
  EXPECT_EQ(last.box[3], -2);
}

TEST(HudFrames, GlyphsHaveTheFontsSizesAndAShadowPastTheirStrokes) {
  std::string why;
  // installFont fills the digit and letter tables read below from the HUD set. If it fails, the
  // test stops and shows the reason.
  ASSERT_TRUE(installFont(frames::hud::frameSet, why)) << why;
  PalettePlan plan;
  ASSERT_TRUE(loadPalettePlan(PELK_PLAN, plan, why)) << why;
  const PlanRange* ink = plan.range("ink");
  ASSERT_NE(ink, nullptr);
  // Entries of the plan's ink range count as glyph shadow. Any other non-zero entry is a stroke.
  const std::set<uint8_t> shadow(ink->indices.begin(), ink->indices.end());
  for (int i = 0; i < 36; ++i) {
    // i 0 to 9 gives '0' to '9' from digitFrames, and i 10 to 35 gives 'A' to 'Z' from
    // letterFrames[i - 10]. For example, i = 12 gives 'C', read from letterFrames[2].
    const char c = static_cast<char>(i < 10 ? '0' + i : 'A' + i - 10);
    const Frame* glyph = i < 10 ? digitFrames[i] : letterFrames[i - 10];
    const std::string what = std::string("glyph ") + c;
    ASSERT_NE(glyph, nullptr) << what;
    // 6 × 6 (4 × 6 for "1" and "I"), box from 0, 0, drawn from its top-left corner.
    const int32_t width = c == '1' || c == 'I' ? 4 : 6;
    EXPECT_EQ(glyph->width, width) << what;
    EXPECT_EQ(glyph->height, 6) << what;
    EXPECT_EQ(glyph->box[0], 0) << what;
    EXPECT_EQ(glyph->box[1], 0) << what;
    EXPECT_EQ(glyph->box[2], width) << what;
    EXPECT_EQ(glyph->box[3], 6) << what;
    EXPECT_EQ(glyph->drawOffsetX, 0) << what;
    EXPECT_EQ(glyph->drawOffsetY, 0) << what;
    // shadowSpans is dereferenced, so every glyph must carry a span list. The list must be empty
    // because glyphs cast no shadow.
    EXPECT_EQ(glyph->shadowSpans->count, 0) << what;
    // Strokes in the first five rows and columns, the shadow alone past them; no glyph a flat
    // block: lit strokes in several shades, a shadow, and the background showing through.
    const Bytes image = replayedFrame(*glyph);
    std::set<uint8_t> faces;
    int shadows = 0, clear = 0;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < width; ++x) {
        const uint8_t p = image[static_cast<size_t>(y * width + x)];
        if (p == 0) {
          ++clear;
        } else if (shadow.count(p)) {
          ++shadows;
        } else {
          faces.insert(p);
          // A stroke pixel may not sit in the last column or the last row. There (x = width - 1 or
          // y = 5) only shadow or clear pixels are allowed, which is what keeps the shadow outside
          // the strokes.
          EXPECT_TRUE(x < width - 1 && y < 5) << what << ": a stroke at " << x << ", " << y;
        }
      }
    // At least three stroke shades, at least one shadow pixel and at least one clear pixel, so a
    // solid block or a single-shade glyph fails.
    EXPECT_GE(faces.size(), 3u) << what;
    EXPECT_GT(shadows, 0) << what;
    EXPECT_GT(clear, 0) << what;
  }
}

TEST(HudFrames, IconsAreSmallCentredLoopingAnimations) {
  std::string why;
  HudIcons icons;
  // findHudIcons must resolve the three icon animations from the HUD set. The end of the test
  // checks that it found exactly these tables.
  ASSERT_TRUE(findHudIcons(frames::hud::frameSet, icons, why)) << why;
  const struct {
    const char* name;
    const AnimStep* steps;
    size_t count;
  } animations[] = {{"bombIcon", frames::hud::bombIcon, std::size(frames::hud::bombIcon)},
                    {"lifeIcon0", frames::hud::lifeIcon0, std::size(frames::hud::lifeIcon0)},
                    {"lifeIcon1", frames::hud::lifeIcon1, std::size(frames::hud::lifeIcon1)}};
  for (const auto& a : animations) {
    for (size_t k = 0; k < a.count; ++k) {
      const AnimStep& s = a.steps[k];
      const std::string what = std::string(a.name) + " step " + std::to_string(k);
      // At most 16 × 16 and centred, so every icon of a row lies on screen; icons stay put.
      EXPECT_LE(s.frame->width, 16) << what;
      EXPECT_LE(s.frame->height, 16) << what;
      expectCentred(*s.frame, what);
      EXPECT_EQ(s.dx, 0) << what;
      EXPECT_EQ(s.dy, 0) << what;
      // Each successor must stay inside its own table, whatever loop the icon uses.
      EXPECT_GE(s.next, 0) << what;
      EXPECT_LT(s.next, static_cast<int32_t>(a.count)) << what;
    }
  }
  // These are pointer comparisons: the icons must be the same AnimStep arrays, not copies.
  EXPECT_EQ(icons.bomb, frames::hud::bombIcon);
  EXPECT_EQ(icons.life[0], frames::hud::lifeIcon0);
  EXPECT_EQ(icons.life[1], frames::hud::lifeIcon1);
}

// Sizes, frames shown and next steps of every effect, item, medal and carrier animation. Every
// frame is centred and its hit rectangles are its box.
TEST(EffectFrames, EveryAnimationHasItsSizesTimingsAndLoop) {
  namespace fx = frames::effects;
  // Expected size, frames shown and successor for each step of each effect. Size, shown and next
  // are read by the same index.
  const struct {
    const char* name;
    const AnimStep* steps;
    size_t count;
    std::vector<Size> sizes;
    std::vector<int32_t> shown;
    std::vector<int32_t> next;
  } animations[] = {
      {"spark", fx::spark, std::size(fx::spark), {{2, 2}, {2, 1}, {2, 1}, {2, 1}}, {2, 2, 2, 2}, {1, 2, 3, 1}},
      {"particle", fx::particle, std::size(fx::particle), {{2, 1}, {2, 1}, {2, 1}, {2, 1}}, {2, 2, 2, 2}, {1, 2, 3, 1}},
      {"trailPuff",
       fx::trailPuff,
       std::size(fx::trailPuff),
       {{8, 7}, {7, 6}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}},
       {2, 2, 2, 2, 2, 2, 2, 2, 2},
       {1, 2, 3, 4, 5, 6, 7, 8, 8}},
      {"shrapnel", fx::shrapnel, std::size(fx::shrapnel), {{8, 7}, {7, 6}}, {2, 2}, {1, 0}},
      {"weaponItemA",
       fx::weaponItemA,
       std::size(fx::weaponItemA),
       {{17, 17}, {17, 17}, {17, 17}, {17, 17}},
       {3, 3, 3, 3},
       {1, 2, 3, 0}},
      {"weaponItemB",
       fx::weaponItemB,
       std::size(fx::weaponItemB),
       {{17, 17}, {17, 17}, {17, 17}, {17, 17}},
       {3, 3, 3, 3},
       {1, 2, 3, 0}},
      {"bombItem",
       fx::bombItem,
       std::size(fx::bombItem),
       {{20, 19}, {20, 19}, {20, 19}, {20, 19}},
       {3, 3, 3, 3},
       {1, 2, 3, 0}},
      {"extraLifeItem",
       fx::extraLifeItem,
       std::size(fx::extraLifeItem),
       {{17, 17}, {17, 17}, {17, 17}, {17, 17}},
       {3, 3, 3, 3},
       {1, 2, 3, 0}},
      {"missileItem", fx::missileItem, std::size(fx::missileItem), {{17, 17}}, {1}, {0}},
      {"homingItem", fx::homingItem, std::size(fx::homingItem), {{17, 17}}, {1}, {0}},
      {"shieldItem",
       fx::shieldItem,
       std::size(fx::shieldItem),
       {{17, 17}, {17, 17}, {17, 17}, {17, 17}},
       {2, 2, 2, 2},
       {1, 2, 3, 0}},
      {"medal5000",
       fx::medal5000,
       std::size(fx::medal5000),
       {{14, 19}, {11, 19}, {7, 18}, {7, 18}, {12, 19}},
       {4, 4, 4, 4, 4},
       {1, 2, 3, 4, 0}},
      {"medal10000",
       fx::medal10000,
       std::size(fx::medal10000),
       {{27, 37}, {23, 37}, {13, 37}, {13, 37}, {23, 37}},
       {4, 4, 4, 4, 4},
       {1, 2, 3, 4, 0}},
      {"bonusCarrier",
       fx::bonusCarrier,
       std::size(fx::bonusCarrier),
       {{14, 19}, {11, 19}, {7, 18}, {7, 18}, {12, 19}},
       {4, 4, 4, 4, 4},
       {1, 2, 3, 4, 0}},
      {"carrierBurst",
       fx::carrierBurst,
       std::size(fx::carrierBurst),
       {{29, 29}, {31, 30}, {40, 40}, {40, 40}},
       {4, 4, 4, 4},
       {1, 2, 3, 3}},
      {"carrierSpark",
       fx::carrierSpark,
       std::size(fx::carrierSpark),
       {{5, 6}, {4, 5}, {3, 6}, {2, 6}, {4, 6}},
       {3, 3, 3, 3, 3},
       {1, 2, 3, 4, 0}},
  };
  for (const auto& a : animations) {
    // Only the sizes vector is checked against the table length. The shown and next vectors are
    // read with the same index, so they must be at least as long.
    ASSERT_EQ(a.count, a.sizes.size()) << a.name;
    for (size_t k = 0; k < a.count; ++k) {
      const AnimStep& s = a.steps[k];
      const std::string what = std::string(a.name) + " step " + std::to_string(k);
      EXPECT_EQ(s.frame->width, a.sizes[k].width) << what;
      EXPECT_EQ(s.frame->height, a.sizes[k].height) << what;
      EXPECT_EQ(s.ticks + 1, a.shown[k]) << what;
      EXPECT_EQ(s.next, a.next[k]) << what;
      EXPECT_EQ(s.dx, 0) << what;
      EXPECT_EQ(s.dy, 0) << what;
      expectCentred(*s.frame, what);
      expectHitsAreTheBox(*s.frame, what);
    }
  }
  // Debris: four pieces of twelve steps of 1 to 8 pixels, each size looping over its four turns.
  for (const AnimStep* debris : {fx::debris0, fx::debris1, fx::debris2, fx::debris3}) {
    // Debris successors: k % 4 == 3 sends the step back by three, so 3 goes to 0, 7 to 4 and 11 to
    // 8. Each group of four turns loops on itself and never moves to another group.
    for (int32_t k = 0; k < 12; ++k) {
      const Frame& f = *debris[k].frame;
      EXPECT_GE(f.width, 1);
      EXPECT_LE(f.width, 8);
      EXPECT_GE(f.height, 1);
      EXPECT_LE(f.height, 8);
      EXPECT_EQ(debris[k].ticks + 1, 3);
      EXPECT_EQ(debris[k].next, k % 4 == 3 ? k - 3 : k + 1);
      expectCentred(f, "debris");
      expectHitsAreTheBox(f, "debris");
    }
  }
}

// The later builds' moving animations: the ground burst sinks a pixel a frame and holds its last
// step; the medals walk over the coin frames, sinking 20 pixels and swaying back each turn. Each
// frame is centred, hits with its box and casts a shadow (stage 5 draws them).
TEST(EffectFrames, TheLaterBurstAndWalksMoveByTheirSteps) {
  namespace fx = frames::effects;
  // The moving effects, with per-step dx and dy and an optional source animation whose frames they
  // must reuse.
  const struct {
    const char* name;
    const AnimStep* steps;
    size_t count;
    std::vector<Size> sizes;
    std::vector<int32_t> shown, next, dx, dy;
    // When set, step k must use the very Frame object of step k of this animation. When null, the
    // frames are not compared with another animation.
    const AnimStep* frameSource;  // the animation whose frames these are, or null
  } animations[] = {
      {"debrisLanding",
       fx::debrisLanding,
       std::size(fx::debrisLanding),
       {{8, 6}, {8, 6}, {8, 6}, {8, 6}, {8, 9}, {8, 9}},
       {4, 4, 4, 4, 4, 4},
       {1, 2, 3, 4, 5, 5},
       {0, 0, 0, 0, 0, 0},
       {1, 1, 1, 1, 1, 1},
       nullptr},
      {"medal5000Walk",
       fx::medal5000Walk,
       std::size(fx::medal5000Walk),
       {{14, 19}, {11, 19}, {7, 18}, {7, 18}, {12, 19}},
       {4, 4, 4, 4, 4},
       {1, 2, 3, 4, 0},
       {1, 1, 0, -1, -1},
       {2, 2, 1, 0, 0},
       fx::medal5000},
      {"medal10000Walk",
       fx::medal10000Walk,
       std::size(fx::medal10000Walk),
       {{27, 37}, {23, 37}, {13, 37}, {13, 37}, {23, 37}},
       {4, 4, 4, 4, 4},
       {1, 2, 3, 4, 0},
       {1, 1, 0, -1, -1},
       {2, 2, 1, 0, 0},
       fx::medal10000},
  };
  for (const auto& a : animations) {
    ASSERT_EQ(a.count, a.sizes.size()) << a.name;
    std::set<const Frame*> frames;
    int32_t sink = 0, sway = 0;
    for (size_t k = 0; k < a.count; ++k) {
      const AnimStep& s = a.steps[k];
      const std::string what = std::string(a.name) + " step " + std::to_string(k);
      EXPECT_EQ(s.frame->width, a.sizes[k].width) << what;
      EXPECT_EQ(s.frame->height, a.sizes[k].height) << what;
      EXPECT_EQ(s.ticks + 1, a.shown[k]) << what;
      EXPECT_EQ(s.next, a.next[k]) << what;
      EXPECT_EQ(s.dx, a.dx[k]) << what;
      EXPECT_EQ(s.dy, a.dy[k]) << what;
      expectCentred(*s.frame, what);
      expectHitsAreTheBox(*s.frame, what);
      // The span list is asserted non-null before its count is read. A null list ends this test.
      ASSERT_NE(s.frame->shadowSpans, nullptr) << what;
      EXPECT_GT(s.frame->shadowSpans->count, 0) << what;
      if (a.frameSource) {
        EXPECT_EQ(s.frame, a.frameSource[k].frame) << what << ": the coin's own frame";
      }
      frames.insert(s.frame);
      // Multiplying each step's move by its frames shown gives the whole move over one turn. For a
      // medal walk, dy 2, 2, 1, 0, 0 over four frames each sinks 8 + 8 + 4 = 20, and dx 1, 1, 0,
      // -1, -1 sways 4 + 4 - 4 - 4 = 0.
      sink += s.dy * a.shown[k];
      sway += s.dx * a.shown[k];
    }
    // At most six distinct Frame objects per animation, counting each shared picture once.
    EXPECT_LE(frames.size(), 6u) << a.name;
    if (a.frameSource) {
      EXPECT_EQ(sink, 20) << a.name;
      EXPECT_EQ(sway, 0) << a.name;
    }
  }
}

// Frames under 8 pixels on either side are skipped. Every larger frame in kSets must use at least
// three non-zero palette entries.
TEST(AllFrames, NoFrameIsAFlatPlaceholder) {
  for (const FrameSet* set : kSets)
    for (int32_t i = 0; i < set->frameCount; ++i) {
      const Frame& f = *set->frames[i].frame;
      if (f.width < 8 || f.height < 8) continue;
      const Bytes image = replayedFrame(f);
      std::set<uint8_t> colours(image.begin(), image.end());
      // Entry 0 is not counted as a colour. The glyph and hazard checks treat it as a clear pixel
      // too.
      colours.erase(0);
      EXPECT_GE(colours.size(), 3u) << set->name << "::" << set->frames[i].name << " is drawn in " << colours.size()
                                    << " colours";
    }
}

// The title's pictures: the sizes and boxes the menu places them by, a highlighted copy of every
// word that glows in 249 where the plain word never does, the knob in 249, lettering outlined in
// ink and lit in several shades, and only the title picture casting a shadow.
TEST(TitleFrames, EveryPictureHasItsSizeBoxHighlightAndShadow) {
  namespace t = frames::title;
  // 249 is the highlight entry and 224 the ink entry the lettering is outlined in.
  constexpr uint8_t kHighlight = 249, kInk = 224;
  const struct {
    const Frame& plain;
    const Frame* lit;
    const char* name;
    Size size;
  } cases[] = {
      {t::item0, &t::item0Lit, "item0", {113, 19}},   {t::item1, &t::item1Lit, "item1", {128, 18}},
      {t::item2, &t::item2Lit, "item2", {94, 18}},    {t::item3, &t::item3Lit, "item3", {65, 19}},
      {t::label0, &t::label0Lit, "label0", {84, 19}}, {t::label1, &t::label1Lit, "label1", {49, 18}},
      {t::label2, &t::label2Lit, "label2", {84, 19}}, {t::bar, nullptr, "bar", {114, 11}},
      {t::picture, nullptr, "picture", {203, 63}},
  };
  for (const auto& c : cases) {
    // Each case is checked as its plain frame and then its highlighted copy. The bar and the
    // picture have no copy, so null is skipped.
    for (const Frame* f : {&c.plain, c.lit}) {
      if (!f) continue;
      const std::string what = std::string(c.name) + (f == c.lit ? " highlighted" : "");
      EXPECT_EQ(f->width, c.size.width) << what;
      EXPECT_EQ(f->height, c.size.height) << what;
      expectCentred(*f, what);
      const Bytes image = replayedFrame(*f);
      const std::set<uint8_t> colours(image.begin(), image.end());
      EXPECT_TRUE(colours.count(kInk)) << what << " has no outline";
      EXPECT_GE(colours.size(), 5u) << what << " is flat";
      // A picture contains entry 249 exactly when it is the highlighted copy. A plain word using
      // it, or a lit word lacking it, fails.
      EXPECT_EQ(colours.count(kHighlight) == 1, f == c.lit) << what;
      // Only the title picture may have a non-empty shadow span list. Every other frame here needs
      // an empty list, which must still exist because it is dereferenced.
      EXPECT_EQ(f->shadowSpans->count > 0, f == &t::picture) << what;
    }
  }
  // The bar's box runs from -57 to 57, its full width of 114 centred on the position.
  EXPECT_EQ(t::bar.box[0], -57);
  EXPECT_EQ(t::bar.box[2], 57);
  EXPECT_EQ(t::knob.width, 13);
  EXPECT_EQ(t::knob.height, 13);
  // The knob is 13 wide with its box from -54 to -41, three pixels inside the bar's left end. Its
  // draw offset equals that left edge.
  EXPECT_EQ(t::knob.box[0], -54);
  EXPECT_EQ(t::knob.box[2], -41);
  EXPECT_EQ(t::knob.box[3] - t::knob.box[1], 13);
  EXPECT_EQ(t::knob.drawOffsetX, -54);
  EXPECT_EQ(t::knob.shadowSpans->count, 0);
  const Bytes knob = replayedFrame(t::knob);
  // The knob's gem is in the highlight; its steel keeps it in sight when the pulse is at black.
  EXPECT_GE(std::count(knob.begin(), knob.end(), kHighlight), 20) << "the knob shows no gem in the highlight";
}

TEST(Stage2GroundFrames, EveryFrameHasItsSizeAndItsBoxes) {
  namespace g = frames::stage2ground;
  struct Rect {
    int32_t left, top, right, bottom;
  };
  // One stage-2 ground frame: name, size, and optional explicit hit rectangles and box. An empty
  // vector means the default, a centred box or hits equal to the box.
  const struct {
    const Frame& frame;
    const char* name;
    Size size;
    // Hit rectangles when they are not the centred box; a box given when it is not centred.
    std::vector<Rect> hits;
    std::vector<Rect> box;
  } cases[] = {
      {g::structure2, "structure2", {27, 25}, {}, {}},
      {g::structure3, "structure3", {52, 71}, {}, {}},
      {g::structure4, "structure4", {52, 71}, {}, {}},
      {g::structure5, "structure5", {59, 63}, {}, {}},
      {g::structure6, "structure6", {55, 63}, {}, {}},
      {g::structure7, "structure7", {58, 64}, {}, {}},
      {g::structure8, "structure8", {55, 63}, {}, {}},
      {g::structure9, "structure9", {88, 29}, {}, {}},
      {g::structure10, "structure10", {91, 32}, {}, {}},
      {g::structure11, "structure11", {32, 21}, {}, {}},
      {g::structure12, "structure12", {32, 21}, {}, {}},
      {g::structure13, "structure13", {30, 32}, {}, {}},
      {g::structure14, "structure14", {30, 32}, {}, {}},
      {g::structure15, "structure15", {54, 71}, {}, {}},
      {g::structure16, "structure16", {55, 71}, {}, {}},
      {g::structure17, "structure17", {50, 87}, {}, {}},
      {g::structure18, "structure18", {48, 87}, {}, {}},
      {g::structure19, "structure19", {70, 67}, {}, {}},
      {g::structure20, "structure20", {52, 76}, {}, {}},
      {g::structure21, "structure21", {45, 65}, {}, {}},
      {g::structure22, "structure22", {62, 67}, {}, {}},
      {g::structure23, "structure23", {62, 86}, {}, {}},
      {g::structure24, "structure24", {53, 65}, {}, {}},
      {g::structure25, "structure25", {43, 69}, {}, {}},
      {g::structure26, "structure26", {54, 67}, {}, {}},
      {g::structure27, "structure27", {43, 61}, {}, {}},
      {g::vehicle0, "vehicle0", {10, 13}, {}, {}},
      {g::vehicle4, "vehicle4", {33, 27}, {}, {}},
      {g::vehicle5, "vehicle5", {34, 27}, {{-11, -13, 11, 14}}, {}},
      {g::vehicle6, "vehicle6", {34, 27}, {{-10, -13, 10, 14}}, {}},
      {g::vehicle7, "vehicle7", {21, 26}, {}, {}},
      {g::turretBase0, "turretBase0", {24, 32}, {}, {}},
      {g::turretBaseHit, "turretBaseHit", {24, 32}, {}, {}},
      {g::crater, "crater", {28, 29}, {}, {}},
      {g::head0, "head0", {15, 22}, {}, {}},
      {g::head5, "head5", {25, 16}, {}, {}},
      {g::head12, "head12", {16, 22}, {}, {}},
      {g::head19, "head19", {26, 16}, {}, {}},
      {g::turretShot0, "turretShot0", {13, 11}, {}, {}},
      {g::turretShot1, "turretShot1", {5, 9}, {}, {}},
      {g::turretShot2, "turretShot2", {7, 7}, {}, {}},
      {g::turretShot3, "turretShot3", {9, 5}, {}, {}},
      {g::gunship, "gunship", {89, 43}, {{-44, -19, 45, 1}, {-27, 0, 30, 21}, {-19, -9, 19, 7}}, {{-44, -21, 45, 22}}},
      {g::gunshipHit,
       "gunshipHit",
       {89, 43},
       {{-20, -9, 23, 7}, {-30, 0, 30, 22}, {-44, -21, 45, 1}},
       {{-44, -21, 45, 22}}},
      {g::twinBeam,
       "twinBeam",
       {53, 17},
       {{-26, 10, -17, 27}, {18, 10, 27, 27}, {18, 10, 27, 27}},
       {{-26, 10, 27, 27}}},
      {g::sideBullet0, "sideBullet0", {5, 5}, {}, {}},
      {g::podLauncher0, "podLauncher0", {22, 21}, {}, {}},
      {g::podLauncher4, "podLauncher4", {29, 21}, {}, {}},
      {g::podFall0, "podFall0", {5, 34}, {{-2, 0, 3, 18}}, {{-2, -16, 3, 18}}},
      {g::podFall1, "podFall1", {5, 42}, {{-2, 0, 3, 18}}, {{-2, -24, 3, 18}}},
      {g::pod0, "pod0", {13, 21}, {}, {}},
      {g::pod2, "pod2", {15, 21}, {}, {}},
      {g::mineLayer0, "mineLayer0", {18, 8}, {}, {}},
      {g::mineLayer7, "mineLayer7", {56, 27}, {}, {}},
      {g::mineLayerUp, "mineLayerUp", {61, 30}, {}, {}},
      {g::mineLayerHit, "mineLayerHit", {61, 30}, {}, {}},
      {g::mineLayerDrop, "mineLayerDrop", {61, 32}, {}, {}},
      {g::mine, "mine", {12, 9}, {}, {}},
  };
  for (const auto& c : cases) {
    const Frame& f = c.frame;
    EXPECT_EQ(f.width, c.size.width) << c.name;
    EXPECT_EQ(f.height, c.size.height) << c.name;
    // With no box given, the frame must be centred. Otherwise only the first listed box is
    // compared, edge by edge.
    if (c.box.empty()) {
      expectCentred(f, c.name);
    } else {
      EXPECT_EQ(f.box[0], c.box[0].left) << c.name;
      EXPECT_EQ(f.box[1], c.box[0].top) << c.name;
      EXPECT_EQ(f.box[2], c.box[0].right) << c.name;
      EXPECT_EQ(f.box[3], c.box[0].bottom) << c.name;
    }
    // With no hit list, the three rectangles must equal the box and the case ends here.
    if (c.hits.empty()) {
      expectHitsAreTheBox(f, c.name);
      continue;
    }
    for (size_t k = 0; k < 3; ++k) {
      // A hit list shorter than three reuses its last rectangle for the rest. vehicle5 lists one
      // rectangle, so all three must equal it; twinBeam lists three, the second and third alike.
      const Rect& r = c.hits[std::min(k, c.hits.size() - 1)];
      EXPECT_EQ(f.hitLeft[k], r.left) << c.name << " rectangle " << k;
      EXPECT_EQ(f.hitTop[k], r.top) << c.name << " rectangle " << k;
      EXPECT_EQ(f.hitRight[k], r.right) << c.name << " rectangle " << k;
      EXPECT_EQ(f.hitBottom[k], r.bottom) << c.name << " rectangle " << k;
    }
  }
}

// Stage 6's boss bodies: their sizes and boxes are the bosses' rules, their hits the boxes.
TEST(Stage6BossFrames, BodiesHaveTheirSizesAndBoxes) {
  namespace b = frames::stage6boss;
  // One boss body: name, size and an optional box. A box of all zeros means centred.
  const struct {
    const Frame& frame;
    const char* name;
    int32_t width, height;
    int32_t box[4];  // all zero: centred
  } cases[] = {
      {b::midBoss, "midBoss", 195, 92, {}},
      {b::midBossHit, "midBossHit", 195, 92, {}},
      {b::finalBoss, "finalBoss", 115, 105, {-62, -46, 53, 59}},
      {b::finalBossHit, "finalBossHit", 115, 106, {-62, -46, 53, 60}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.frame.width, c.width) << c.name;
    EXPECT_EQ(c.frame.height, c.height) << c.name;
    // Only box[2] tells the two cases apart, so a given box must have a non-zero right edge.
    if (c.box[2] == 0) {
      expectCentred(c.frame, c.name);
    } else {
      for (int k = 0; k < 4; ++k) EXPECT_EQ(c.frame.box[k], c.box[k]) << c.name << " box " << k;
    }
    expectHitsAreTheBox(c.frame, c.name);
  }
}

// Stage 6's flyers and their shots: sizes and boxes are the flyers' rules, hits the boxes.
TEST(Stage6AirFrames, FlyersAndShotsHaveTheirSizesAndBoxes) {
  namespace a = frames::stage6air;
  // A size range for every frame whose name starts with the prefix, except the bullet, flash and
  // ball frames listed individually below.
  const struct {
    const FrameSet& set;
    const char* prefix;  // every frame whose name starts so
    int32_t minWidth, maxWidth, minHeight, maxHeight;
  } ranges[] = {{a::frameSet, "aimed", 26, 31, 25, 32}, {a::frameSet, "homing", 22, 28, 22, 28}};
  // rfind(prefix, 0) == 0 is a starts-with test. It searches only at position 0, so a prefix later
  // in a name does not match.
  for (const auto& r : ranges)
    for (int32_t i = 0; i < r.set.frameCount; ++i) {
      const std::string name = r.set.frames[i].name;
      const Frame& f = *r.set.frames[i].frame;
      // The shooters' bullets and the flyers' shots share the prefix, not the rule.
      if (name.rfind(r.prefix, 0) != 0 || name.find("Bullet") != std::string::npos ||
          name.find("Flash") != std::string::npos || name.find("Ball") != std::string::npos)
        continue;
      EXPECT_GE(f.width, r.minWidth) << name;
      EXPECT_LE(f.width, r.maxWidth) << name;
      EXPECT_GE(f.height, r.minHeight) << name;
      EXPECT_LE(f.height, r.maxHeight) << name;
      expectCentred(f, name);
      expectHitsAreTheBox(f, name);
    }
  // The individually sized stage-6 air frames. As for the bosses, an all-zero box means centred
  // and the right edge marks a given box.
  const struct {
    const Frame& frame;
    const char* name;
    int32_t width, height;
    int32_t box[4];  // all zero: centred
  } cases[] = {
      {a::aimedBullet0, "aimedBullet0", 5, 5, {}},
      {a::homingFlash, "homingFlash", 12, 11, {}},
      {a::homingBall, "homingBall", 7, 7, {}},
      {a::spread0, "spread0", 26, 29, {}},
      {a::spread1, "spread1", 32, 29, {}},
      {a::spread2, "spread2", 36, 29, {}},
      {a::spread3, "spread3", 42, 29, {}},
      {a::spread4, "spread4", 48, 29, {}},
      {a::spread5, "spread5", 48, 29, {}},
      {a::spread6, "spread6", 42, 29, {}},
      {a::spread7, "spread7", 36, 29, {}},
      {a::spreadHit4, "spreadHit4", 48, 29, {}},
      {a::spreadFlare, "spreadFlare", 12, 11, {}},
      {a::spreadBallA, "spreadBallA", 7, 7, {}},
      {a::spreadBallB, "spreadBallB", 5, 5, {}},
      {a::spreadBallC, "spreadBallC", 3, 3, {}},
      {a::burstDown34, "burstDown34", 34, 34, {}},
      {a::burstUp28, "burstUp28", 34, 28, {}},
      {a::burstDown21, "burstDown21", 34, 21, {}},
      {a::burstDown13, "burstDown13", 34, 13, {}},
      {a::burstFlash, "burstFlash", 21, 9, {}},
      {a::burstBolt, "burstBolt", 14, 5, {}},
      {a::slider, "slider", 28, 34, {}},
      {a::sliderHit, "sliderHit", 29, 34, {}},
      {a::gun0, "gun0", 27, 9, {-13, 2, 14, 11}},
      {a::gunFire, "gunFire", 28, 9, {-14, 2, 14, 11}},
      {a::gunShot0, "gunShot0", 19, 15, {}},
      {a::podCraft, "podCraft", 56, 30, {}},
      {a::podCraftHit, "podCraftHit", 56, 30, {}},
      {a::podLeft, "podLeft", 32, 18, {-44, -15, -12, 3}},
      {a::podRightHit, "podRightHit", 32, 18, {12, -15, 44, 3}},
      {a::podFlash, "podFlash", 12, 11, {}},
      {a::podBoltLong, "podBoltLong", 5, 20, {}},
      {a::podBoltShort, "podBoltShort", 5, 19, {}},
      {a::bodyBolt, "bodyBolt", 5, 23, {}},
      {a::gunship, "gunship", 90, 63, {}},
      {a::gunshipHit, "gunshipHit", 90, 63, {}},
      {a::gunshipGlow, "gunshipGlow", 73, 30, {-36, -36, 37, -6}},
      {a::volleyFlash, "volleyFlash", 15, 11, {}},
      {a::volleyShot, "volleyShot", 6, 8, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.frame.width, c.width) << c.name;
    EXPECT_EQ(c.frame.height, c.height) << c.name;
    if (c.box[2] == 0) {
      expectCentred(c.frame, c.name);
    } else {
      for (int k = 0; k < 4; ++k) EXPECT_EQ(c.frame.box[k], c.box[k]) << c.name << " box " << k;
    }
    expectHitsAreTheBox(c.frame, c.name);
  }
}

// The ground turrets of stages 6 and 5: sizes, centred boxes and timings are their rules, their
// hits the boxes; every step of the tracking turret's tables rides down a pixel a frame and the
// six-point table never moves.
TEST(Stage6TurretFrames, EveryTableHasItsSizesTimingsAndMoves) {
  namespace t = frames::stage6turrets;
  struct Table {
    const char* name;
    const AnimStep* steps;
    size_t count;
  };
  // The three turret tables that the shared centring, hit and move rules run over before their own
  // checks.
  const Table tables[] = {{"trackingClosed", t::trackingClosed, std::size(t::trackingClosed)},
                          {"trackingOpen", t::trackingOpen, std::size(t::trackingOpen)},
                          {"sixPointCycle", t::sixPointCycle, std::size(t::sixPointCycle)}};
  for (const Table& table : tables)
    for (size_t k = 0; k < table.count; ++k) {
      const std::string what = std::string(table.name) + " step " + std::to_string(k);
      const Frame& f = *table.steps[k].frame;
      expectCentred(f, what);
      expectHitsAreTheBox(f, what);
      EXPECT_EQ(table.steps[k].dx, 0) << what;
      // Pointer comparison tells the six-point table from the tracking ones: it keeps dy 0, and
      // every tracking step has dy 1.
      EXPECT_EQ(table.steps[k].dy, table.steps == t::sixPointCycle ? 0 : 1) << what;
    }

  ASSERT_EQ(std::size(t::trackingClosed), 9u);
  for (int32_t k = 0; k < 9; ++k) {
    EXPECT_EQ(t::trackingClosed[k].frame->width, 35) << k;
    EXPECT_EQ(t::trackingClosed[k].frame->height, 31) << k;
    // Raw ticks here, not ticks + 1: 50 on the first step and 3 on the rest. Steps advance to 8,
    // and step 8 holds.
    EXPECT_EQ(t::trackingClosed[k].ticks, k == 0 ? 50 : 3) << k;
    EXPECT_EQ(t::trackingClosed[k].next, k < 8 ? k + 1 : 8) << k;
  }
  // 48 steps: index d is the barrel for direction d and d + 24 is its firing flash. The flash
  // index assumes kDirections is 24.
  ASSERT_EQ(std::size(t::trackingOpen), 48u);
  for (int32_t d = 0; d < kDirections; ++d) {
    const AnimStep &barrel = t::trackingOpen[d], &flash = t::trackingOpen[d + 24];
    // The barrel holds its direction by looping on itself with ticks 100. The flash lasts ticks 1
    // and then returns to the barrel of the same direction.
    EXPECT_EQ(barrel.ticks, 100) << d;
    EXPECT_EQ(barrel.next, d) << d;
    EXPECT_EQ(flash.ticks, 1) << d;
    EXPECT_EQ(flash.next, d) << d;
    EXPECT_NE(flash.frame, barrel.frame) << d;
    // d ^ 1 pairs directions 0 with 1, 2 with 3 and so on. Each pair shows one barrel picture.
    EXPECT_EQ(barrel.frame, t::trackingOpen[d ^ 1].frame) << "directions " << d << " and its pair share a look";
    EXPECT_EQ(flash.frame->width, barrel.frame->width) << d;
    EXPECT_EQ(flash.frame->height, barrel.frame->height) << d;
    // Both sides of every barrel stay within 27 to 34 pixels as it turns.
    for (int32_t side : {barrel.frame->width, barrel.frame->height}) {
      EXPECT_GE(side, 27) << d;
      EXPECT_LE(side, 34) << d;
    }
  }
  // Each tracking shot flashes on step 0 for ticks 1, then moves to step 1, which loops on itself.
  const AnimStep* const shots[] = {t::trackingShot0, t::trackingShot1, t::trackingShot2,
                                   t::trackingShot3, t::trackingShot4, t::trackingShot5};
  for (const AnimStep* shot : shots) {
    EXPECT_EQ(shot[0].ticks, 1);
    EXPECT_EQ(shot[0].next, 1);
    EXPECT_EQ(shot[1].next, 1);
    EXPECT_GE(shot[0].frame->width, 12);
    EXPECT_LE(shot[0].frame->width, 23);
    EXPECT_GE(shot[1].frame->width, 7);
    EXPECT_LE(shot[1].frame->width, 14);
    for (const AnimStep* s : {&shot[0], &shot[1]}) {
      EXPECT_EQ(s->dx, 0);
      EXPECT_EQ(s->dy, 0);
      expectCentred(*s->frame, "tracking shot");
    }
  }

  ASSERT_EQ(std::size(t::sixPointCycle), 28u);
  // Runs of steps in the six-point cycle that share a ticks value: 20, then ten steps at 2, one at
  // 1000, nine at 2, one at 20, one at 100 and five at 5.
  const struct {
    int32_t first, last, ticks;
  } runs[] = {{0, 0, 20}, {1, 10, 2}, {11, 11, 1000}, {12, 20, 2}, {21, 21, 20}, {22, 22, 100}, {23, 27, 5}};
  for (const auto& r : runs)
    for (int32_t k = r.first; k <= r.last; ++k) {
      EXPECT_EQ(t::sixPointCycle[k].ticks, r.ticks) << k;
      EXPECT_EQ(t::sixPointCycle[k].frame->width, 23) << k;
      EXPECT_EQ(t::sixPointCycle[k].frame->height, 24) << k;
    }
  for (int32_t k = 0; k < 28; ++k) {
    // Step 11 holds itself, steps 21 and 27 return to 0, and the others advance. So steps 0 to 11
    // play once and stop, while 12 to 21 and 22 to 27 each lead back to step 0.
    const int32_t next = k == 11 ? 11 : k == 21 || k == 27 ? 0 : k + 1;
    EXPECT_EQ(t::sixPointCycle[k].next, next) << k;
  }
  // The six-point shot: a 9×9 first step shown for ticks 1, then a 5×5 step that holds itself.
  EXPECT_EQ(t::sixPointShot[0].frame->width, 9);
  EXPECT_EQ(t::sixPointShot[0].frame->height, 9);
  EXPECT_EQ(t::sixPointShot[0].ticks, 1);
  EXPECT_EQ(t::sixPointShot[1].frame->width, 5);
  EXPECT_EQ(t::sixPointShot[1].frame->height, 5);
  EXPECT_EQ(t::sixPointShot[1].next, 1);
}

// The built archive and the palette plan.
class BuiltData : public ::testing::Test {
 protected:
  // Loads the palette plan into the shared static before the first test of the suite. Suites
  // derived from BuiltData reuse this function, and a plan that fails to load stops them with its
  // reason.
  static void SetUpTestSuite() {
    std::string why;
    ASSERT_TRUE(loadPalettePlan(PELK_PLAN, plan_, why)) << why;
  }
  // Every test gets the built archive opened fresh in SetUp and closed in TearDown, so entry()
  // works only while a test is running.
  void SetUp() override { ASSERT_TRUE(openArchive(PELK_ARCHIVE)) << archiveFailure(); }
  void TearDown() override { closeArchive(); }

  // Reads a whole archive entry by name. A missing entry is reported as a failure without stopping
  // the test and gives an empty vector, so callers see zero bytes. A short read is also reported.
  static Bytes entry(const char* name) {
    const int32_t index = openArchiveEntry(name);
    EXPECT_GE(index, 0) << name << " is not in the archive";
    if (index < 0) return {};
    Bytes bytes(archiveEntrySize(index));
    EXPECT_EQ(readArchiveEntry(bytes.data(), 1, bytes.size(), index), bytes.size()) << name;
    return bytes;
  }

  // One plan shared by every fixture of this file, filled once per suite and read-only after that.
  static PalettePlan plan_;
};

PalettePlan BuiltData::plan_;

// Builds the expected shared block once from the plan, then checks each .pal entry in the archive
// two ways. The entry must equal the palette the plan builds for it, and it must equal the shared
// block on that block's entries.
TEST_F(BuiltData, EveryPaletteIsThePlansAndSharesItsSpriteBlock) {
  std::array<Rgb6, 256> shared{};
  const PlanBlock* block = plan_.block("shared");
  ASSERT_NE(block, nullptr);
  for (const PlanRange& range : block->ranges)
    for (size_t i = 0; i < range.indices.size(); ++i) shared[static_cast<size_t>(range.indices[i])] = range.colours[i];

  int palettes = 0;
  for (const ArchiveEntry& record : archiveDirectory) {
    const std::string name = printableArchiveName(record);
    // Only names ending in ".pal" are palettes here. Shorter names are skipped before the suffix
    // is taken.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".pal") continue;
    ++palettes;
    const Bytes bytes = entry(name.c_str());
    // 768 bytes is 256 entries of three 6-bit components, red, green and blue in that order.
    ASSERT_EQ(bytes.size(), 768u) << name;
    std::array<Rgb6, 256> planned;
    std::string why;
    ASSERT_TRUE(buildPalette(plan_, name, planned, why)) << why;
    for (size_t i = 0; i < 256; ++i) {
      EXPECT_EQ(bytes[3 * i], planned[i].r) << name << " entry " << i;
      EXPECT_EQ(bytes[3 * i + 1], planned[i].g) << name << " entry " << i;
      EXPECT_EQ(bytes[3 * i + 2], planned[i].b) << name << " entry " << i;
    }
    for (const PlanRange& range : block->ranges)
      for (int i : range.indices) {
        const auto k = static_cast<size_t>(i);
        EXPECT_EQ(bytes[3 * k], shared[k].r) << name << " shared entry " << i;
        EXPECT_EQ(bytes[3 * k + 1], shared[k].g) << name << " shared entry " << i;
        EXPECT_EQ(bytes[3 * k + 2], shared[k].b) << name << " shared entry " << i;
      }
  }
  // At least one palette must have been found, so an archive with no .pal entries fails instead of
  // passing with nothing checked.
  EXPECT_GE(palettes, 1);
}

// allowedIndices turns each set's declared colours into a 256-entry mask. Every non-zero pixel of
// every frame in the set must fall inside it.
TEST_F(BuiltData, NoFrameUsesAnEntryItsSetMayNot) {
  for (const FrameSet* set : kSets) {
    std::array<bool, 256> allowed;
    std::string why;
    ASSERT_TRUE(allowedIndices(plan_, set->colours, allowed, why)) << set->name << ": " << why;
    for (int32_t i = 0; i < set->frameCount; ++i)
      for (uint8_t entry : replayedFrame(*set->frames[i].frame))
        if (entry != 0) {
          EXPECT_TRUE(allowed[entry]) << set->name << "::" << set->frames[i].name << " uses " << int{entry};
        }
  }
}

// Danger that reads: the enemies' bullets, shells, beams and mines are drawn in the plan's danger
// ramp, and nothing the player owns comes near it.
class Danger : public BuiltData {
 protected:
  // Finds the danger ramp, marks its entries and builds the colours of pelk2.pal. The ramp must
  // have at least three entries: the first is treated as the dark ring, the last as the white
  // core, and the rest as the body.
  void SetUp() override {
    BuiltData::SetUp();
    ramp_ = plan_.range(kDangerRamp);
    ASSERT_NE(ramp_, nullptr) << "the plan has no ramp " << kDangerRamp;
    ASSERT_GE(ramp_->indices.size(), 3u);
    for (int i : ramp_->indices) danger_[static_cast<size_t>(i)] = true;
    std::string why;
    ASSERT_TRUE(buildPalette(plan_, "pelk2.pal", colours_, why)) << why;
  }

  // Every frame of every hazard animation, named set::animation::frame.
  static std::vector<std::pair<std::string, const Frame*>> hazardFrames() {
    // Collects the frames of every hazard animation from the stage-2, stage-6 air and stage-6
    // turret tables. Each frame is named set::animation::frame by matching step Frame pointers
    // against the set's frame list. Hazards whose set or animation is not found are reported and
    // skipped.
    std::vector<std::pair<std::string, const Frame*>> out;
    std::vector<SetAnimation> all(std::begin(kStage2Hazards), std::end(kStage2Hazards));
    all.insert(all.end(), std::begin(kStage6AirHazards), std::end(kStage6AirHazards));
    all.insert(all.end(), std::begin(kStage6TurretHazards), std::end(kStage6TurretHazards));
    for (const SetAnimation& h : all) {
      const FrameSet* set = setNamed(h.set);
      EXPECT_NE(set, nullptr) << h.set;
      if (!set) continue;
      const NamedAnimation* animation = nullptr;
      for (int32_t a = 0; a < set->animationCount; ++a)
        if (std::string(set->animations[a].name) == h.animation) animation = &set->animations[a];
      EXPECT_NE(animation, nullptr) << h.set << "::" << h.animation;
      if (!animation) continue;
      // A frame is added once for each step that shows it, so a picture used by several steps is
      // checked several times.
      for (int32_t s = 0; s < animation->stepCount; ++s)
        for (int32_t f = 0; f < set->frameCount; ++f)
          if (set->frames[f].frame == animation->steps[s].frame)
            out.push_back({std::string(h.set) + "::" + h.animation + "::" + set->frames[f].name, set->frames[f].frame});
    }
    return out;
  }

  const PlanRange* ramp_ = nullptr;
  std::array<bool, 256> danger_{};
  std::array<Rgb6, 256> colours_{};
};

TEST_F(Danger, NothingThePlayerOwnsUsesOrResemblesTheDangerRamp) {
  // The body of a hazard: the ramp between its dark ring and its white core.
  std::vector<Rgb6> body;
  // The body excludes the ramp's first and last entries. For a five-entry ramp this keeps entries
  // 1, 2 and 3.
  for (size_t k = 1; k + 1 < ramp_->indices.size(); ++k)
    body.push_back(colours_[static_cast<size_t>(ramp_->indices[k])]);
  for (const char* name : kPlayerSets) {
    const FrameSet* set = setNamed(name);
    ASSERT_NE(set, nullptr) << name;
    for (int32_t i = 0; i < set->frameCount; ++i) {
      std::set<uint8_t> entries;
      for (uint8_t e : replayedFrame(*set->frames[i].frame)) entries.insert(e);
      entries.erase(0);
      for (uint8_t e : entries) {
        // A player frame may not use any danger entry, whatever colour that entry holds.
        EXPECT_FALSE(danger_[e]) << name << "::" << set->frames[i].name << " uses the danger entry " << int{e};
        // Nor a colour a player could take for one: each is at least a quarter of the
        // component range away from every body colour of the hazards.
        for (const Rgb6& c : body) {
          const Rgb6& own = colours_[e];
          const int dr = own.r - c.r, dg = own.g - c.g, db = own.b - c.b;
          // The squared distance must be at least 256, so each colour lies at least 16 steps of
          // the 0 to 63 range from every body colour. For example, (40, 10, 10) against (50, 20,
          // 10) gives 100 + 100 + 0 = 200 and fails.
          EXPECT_GE(dr * dr + dg * dg + db * db, 16 * 16)
              << name << "::" << set->frames[i].name << " entry " << int{e} << " looks like danger";
        }
      }
    }
  }
}

TEST_F(Danger, EveryHazardIsDrawnInTheDangerRampWithADarkRing) {
  const std::vector<std::pair<std::string, const Frame*>> hazards = hazardFrames();
  ASSERT_FALSE(hazards.empty());
  const PlanRange* ink = plan_.range("ink");
  ASSERT_NE(ink, nullptr);
  // Dark means any ink entry or the ramp's first entry. These count toward the ring but not toward
  // the lit pixels.
  std::array<bool, 256> dark{};
  for (int i : ink->indices) dark[static_cast<size_t>(i)] = true;
  dark[static_cast<size_t>(ramp_->indices.front())] = true;
  for (const auto& [name, frame] : hazards) {
    const Frame& f = *frame;
    const Bytes image = replayedFrame(f);
    // Pixels outside the frame read as 0, so pixels on the frame's border count as edges.
    auto at = [&](int x, int y) -> uint8_t {
      if (x < 0 || y < 0 || x >= f.width || y >= f.height) return 0;
      return image[static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x)];
    };
    int inDanger = 0, lit = 0, edges = 0, darkEdges = 0;
    bool core = false;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        const uint8_t e = at(x, y);
        if (!e) continue;
        if (danger_[e]) ++inDanger;
        if (!dark[e]) ++lit;
        if (e == ramp_->indices.back()) core = true;
        // An edge pixel is a drawn pixel with at least one clear or out-of-frame neighbour among
        // the four beside it.
        if (!at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1)) {
          ++edges;
          if (dark[e]) ++darkEdges;
        }
      }
    // Never dimmer than the frame allows: a white-hot core, and the ramp the most of what is lit.
    EXPECT_TRUE(core) << name << " has no white-hot core";
    // Danger entries must be more than half the lit pixel count. For 30 lit pixels, at least 16
    // must be in the ramp.
    EXPECT_GT(2 * inDanger, lit) << name << " is drawn mostly outside the danger ramp";
    // A dark ring holds it apart from bright ground, where the frame is wide enough for one.
    if (f.width >= 5 && f.height >= 5) {
      // Only frames at least 5 on both sides need the ring. There, at least three quarters of edge
      // pixels must be dark: 20 edges need 15 dark.
      EXPECT_GE(4 * darkEdges, 3 * edges) << name << " has no dark ring";
    }
  }
}

class Stage2Ground : public BuiltData {
 protected:
  // Reads the stage-2 map and tiles, asserts that the loader's check returns an empty message, and
  // then decodes the header. Width and height are little-endian words at bytes 0 and 4, and the
  // cells follow from byte 8, four bytes each, row by row.
  void SetUp() override {
    BuiltData::SetUp();
    map_ = entry("stage2.map");
    tiles_ = entry("stage2.til");
    ASSERT_EQ(checkTileMap("stage2.map", map_.data(), map_.size(), "stage2.til", tiles_.size()), "");
    width_ = static_cast<int>(readLittle32(map_.data()));
    height_ = static_cast<int>(readLittle32(map_.data() + 4));
    for (int i = 0; i < width_ * height_; ++i)
      cells_.push_back(static_cast<int32_t>(readLittle32(map_.data() + 8 + 4 * i)));
  }

  // Each tile is 256 bytes, 16 rows of 16 pixels, and a cell holds the tile's index. The pointer
  // is to the tile of that map row and column.
  const uint8_t* tile(int row, int column) const {
    return tiles_.data() + static_cast<size_t>(cells_[static_cast<size_t>(row * width_ + column)]) * 256;
  }

  Bytes map_, tiles_;
  int width_ = 0, height_ = 0;
  std::vector<int32_t> cells_;
};

TEST_F(Stage2Ground, MapAndTilesPassTheLoadersChecksAndReachTheBoss) {
  EXPECT_EQ(width_, 20);
  // The boss comes at progress 14500, when the top row is h − 907.
  EXPECT_GE(height_, 908);
}

TEST_F(Stage2Ground, TilesUseOnlyStage2sGroundColours) {
  std::array<bool, 256> ground;
  std::string why;
  ASSERT_TRUE(groundIndices(plan_, "pelk2.pal", ground, why)) << why;
  // Neither entry 0 nor entry 255 may count as ground, so a tile that uses either fails below.
  EXPECT_FALSE(ground[0]);
  EXPECT_FALSE(ground[255]);
  for (size_t i = 0; i < tiles_.size(); ++i)
    EXPECT_TRUE(ground[tiles_[i]]) << "tile " << i / 256 << " uses " << int{tiles_[i]};
}

TEST_F(Stage2Ground, TheCraterIsPaintedInGroundColoursThatDoNotCycle) {
  std::array<bool, 256> ground;
  std::string why;
  ASSERT_TRUE(groundIndices(plan_, "pelk2.pal", ground, why)) << why;
  // The entries of the swell, ripple and surf ranges cycle their colours, so they are removed from
  // the allowed set before the crater is checked.
  for (const char* cycle : {"swell", "ripple", "surf"})
    for (int i : plan_.range(cycle)->indices) ground[static_cast<size_t>(i)] = false;
  for (uint8_t entry : replayedFrame(frames::stage2ground::crater))
    if (entry != 0) {
      EXPECT_TRUE(ground[entry]) << "the crater uses " << int{entry};
    }
}

// Asks screenWithoutEntry for screens lacking entry 29 from top row h - 463 onward, and expects
// none.
TEST_F(Stage2Ground, EveryScreenFromTheSlowDownShowsOpenWater) {
  // From progress 7400 (top row h − 463) the slow stars show only over colour 29, and from
  // 12560 all stars do: every screen from there to the loop shows some.
  EXPECT_EQ(screenWithoutEntry(cells_, width_, height_, tiles_, height_ - 463, 29), 0);
}

TEST_F(Stage2Ground, TheLoopJoinsOpenSeaToOpenSea) {
  // After row 1 the map goes on with row h − 1: both sides of the join are open sea, which
  // repeats every tile, so the join cannot show.
  std::set<int> sea;
  // The sea and swell ranges together make up open sea.
  for (const char* name : {"sea", "swell"}) {
    const PlanRange* range = plan_.range(name);
    ASSERT_NE(range, nullptr) << name;
    sea.insert(range->indices.begin(), range->indices.end());
  }
  // Rows 1 and 2 and the last two rows must be entirely open sea, so the rows on both sides of the
  // loop join look alike.
  for (int row : {1, 2, height_ - 2, height_ - 1})
    for (int column = 0; column < width_; ++column) {
      const uint8_t* t = tile(row, column);
      for (int k = 0; k < 256; ++k) EXPECT_TRUE(sea.count(t[k])) << "row " << row << " column " << column;
    }
}

// Stage 6's two layers as the archive holds them.
class Stage6Ground : public BuiltData {
 protected:
  void SetUp() override {
    BuiltData::SetUp();
    // The tile count given to the layer reader is the tile file's size divided by 256 bytes per
    // tile.
    const Bytes tiles = entry("sortie6.til");
    std::string why;
    ASSERT_TRUE(readMapLayers("sortie6.map", "sortie6up.map", static_cast<int32_t>(tiles.size() / 256), "sortie6.til",
                              ground_, upper_, why))
        << why;
    tiles_ = tiles;
  }
  // Pointer to tile id's 256 bytes in the stage-6 tile data.
  const uint8_t* tile(int32_t id) const { return tiles_.data() + static_cast<size_t>(id) * 256; }
  int32_t upperCell(int row, int column) const {
    return upper_.cells[static_cast<size_t>(row * upper_.width + column)];
  }

  MapCells ground_, upper_;
  Bytes tiles_;
};

TEST_F(Stage6Ground, BothLayersPassTheLoadersChecksAndLastTheStage) {
  EXPECT_EQ(ground_.width, 20);
  // The upper layer moves two lines a frame: by the end of the fly-out (about progress 8400) it
  // has climbed some 1030 rows.
  EXPECT_GE(ground_.height, 1040);
  // At progress 8400 the upper layer's top row must still be inside the map. The ground's top row
  // must also be above 400, which keeps it short of the loop.
  EXPECT_GE(upperTopRow(ground_.height, 8400), 0);
  EXPECT_GT(groundTopRow(ground_.height, 8400), 400) << "the ground never reaches its loop";
}

TEST_F(Stage6Ground, TilesUseOnlyStage6sGroundColoursAndTheUpperLayerItsClearColour) {
  std::array<bool, 256> ground;
  std::string why;
  ASSERT_TRUE(groundIndices(plan_, "pelk.pal", ground, why)) << why;
  // Every lava entry must count as ground colour, since the lava check later looks for it on the
  // ground layer.
  for (int i : plan_.range("lava")->indices) EXPECT_TRUE(ground[static_cast<size_t>(i)]);
  std::set<int32_t> groundTiles(ground_.cells.begin(), ground_.cells.end());
  for (int32_t id : groundTiles)
    for (int k = 0; k < 256; ++k)
      ASSERT_TRUE(ground[tile(id)[k]]) << "ground tile " << id << " uses " << int{tile(id)[k]};
  // Upper-layer tiles may also use 0, the clear pixel, through which the ground and sprites show.
  for (int32_t id : std::set<int32_t>(upper_.cells.begin(), upper_.cells.end()))
    for (int k = 0; k < 256; ++k)
      ASSERT_TRUE(tile(id)[k] == 0 || ground[tile(id)[k]]) << "upper tile " << id << " uses " << int{tile(id)[k]};
}

TEST_F(Stage6Ground, TheUpperLayerIsSparseAndClearWhereItMustBe) {
  // Row 0 repeats for the rest of the stage once reached; the holds' screens show the bosses.
  std::vector<int> clearRows = {0};
  // Row 0 and every upper row shown at progress 7650 and 7950 must be fully clear.
  for (int progress : {7650, 7950})
    for (int row : upperRowsShownAt(upper_.height, progress)) clearRows.push_back(row);
  for (int row : clearRows)
    for (int column = 0; column < upper_.width; ++column)
      for (int k = 0; k < 256; ++k)
        ASSERT_EQ(tile(upperCell(row, column))[k], 0) << "row " << row << " column " << column;
  // It hides sprites and the HUD: little of it is drawn overall, and none of the screens along
  // the stage is more than a third covered in the middle columns every camera shows.
  size_t drawn = 0;
  for (int32_t id : upper_.cells)
    for (int k = 0; k < 256; ++k) drawn += tile(id)[k] != 0;
  // Less than a fifth of all upper-layer pixels may be drawn.
  EXPECT_LT(drawn, upper_.cells.size() * 256 / 5);
  // Every 50 lines from 200 to 8400, the screen's 13 rows across columns 4 to 15 hold 156 tiles,
  // 39936 pixels. Covered pixels must stay under a third of that, below 13312. Rows past the
  // layer's height are left out.
  for (int progress = 200; progress <= 8400; progress += 50) {
    const int top = upperTopRow(upper_.height, progress);
    size_t covered = 0, pixels = 0;
    for (int row = top; row < top + 13 && row < upper_.height; ++row)
      for (int column = 4; column < 16; ++column)
        for (int k = 0; k < 256; ++k, ++pixels) covered += tile(upperCell(row, column))[k] != 0;
    EXPECT_LT(covered * 3, pixels) << "the screen at progress " << progress;
  }
}

TEST_F(Stage6Ground, LavaFlowsOnEveryStretchOfTheStage) {
  const std::vector<int>& lava = plan_.range("lava")->indices;
  // Checks 21 screens, every 400 lines from 200 to 8400. Each screen stops searching at the first
  // lava pixel it finds.
  for (int progress = 200; progress <= 8400; progress += 400) {
    const int top = groundTopRow(ground_.height, progress);
    bool seen = false;
    for (int row = top; row < top + 13 && !seen; ++row)
      for (int column = 0; column < ground_.width && !seen; ++column) {
        const uint8_t* t = tile(ground_.cells[static_cast<size_t>(row * ground_.width + column)]);
        for (int k = 0; k < 256 && !seen; ++k) seen = std::count(lava.begin(), lava.end(), t[k]) > 0;
      }
    EXPECT_TRUE(seen) << "no lava on the screen at progress " << progress;
  }
}

// Stage 6's scripts in the archive keep its rules: decoded and read again as stage-6 text, each
// passes, with its one final boss.
TEST_F(BuiltData, StageSixScriptsKeepTheStagesRules) {
  for (const char* name : {"sortie61.scr", "sortie62.scr"}) {
    std::string warning, error;
    // Each script is decoded, turned back into stage-6 text and compiled again. A decode warning
    // or a compile error fails the script.
    const std::vector<SpawnRecord> records = decodeStageScript(entry(name), warning);
    EXPECT_TRUE(warning.empty()) << name << ": " << warning;
    std::vector<SpawnRecord> again;
    EXPECT_TRUE(compileScriptText(decompileScript(records, *scriptStage(6)), *scriptStage(6), again, error))
        << name << ": " << error;
    // Exactly one record of each script is the final boss.
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const SpawnRecord& r) { return r.type == stage6_type::kFinalBoss; }),
              1)
        << name;
  }
}

// Every ground turret of both stage-6 scripts stands on a ground work: the cells under it and
// beside it, as far as the largest turret reaches, are whole deck plates. A script the ground
// painter cannot read stops it, naming the script, before anything is written.
TEST_F(BuiltData, EveryStageSixTurretStandsOnAGroundWork) {
  // Collects the ground-work position of every record that makes a ground object in either script,
  // then lays out the stage-6 ground with them.
  const ScriptStage& stage = *scriptStage(6);
  std::vector<GroundWork> works;
  for (const char* name : {"sortie61.scr", "sortie62.scr"}) {
    std::string warning;
    for (const SpawnRecord& r : decodeStageScript(entry(name), warning))
      if (makesGroundObject(r, stage)) works.push_back({groundMapLine(r, stage), r.x});
  }
  ASSERT_GE(works.size(), 20u);
  const Stage6Layout layout = layoutStage6(kStage6MapHeight, {0}, works);
  // Tests a 3×3 grid of points around each work, at offsets of -reach, 0 and +reach on both axes.
  // Every corner of the cell under each point must be plated.
  for (const GroundWork& work : works)
    for (int x : {work.x - kGroundWorkReach, work.x, work.x + kGroundWorkReach})
      for (int line : {work.line - kGroundWorkReach, work.line, work.line + kGroundWorkReach}) {
        const int row = kStage6MapHeight - 1 - line / 16;
        const GroundCell& cell = layout.ground[static_cast<size_t>(row * layout.width + x / 16)];
        for (const Corner6& c : cell.corners)
          ASSERT_TRUE(c.plated) << "the turret at x " << work.x << ", map line " << work.line << ": " << x << ", "
                                << line;
      }

  // The second half runs the ground painter with a script path that does not exist, in an empty
  // output folder.
  const fs::path base = testRoot() / "ground-works";
  fs::remove_all(base);
  fs::create_directories(base / "out");
  const std::string missing = (base / "missing.txt").string();
  const std::string command = shellWord(MAKE_STAGE6_GROUND) + " " + shellWord(PELK_PLAN) + " " +
                              shellWord(base / "out") + " " + shellWord(missing) + " 2> " +
                              shellWord(base / "errors.txt");
  const int result = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(result));
  // The painter must exit with 1 and name itself and the missing script on stderr. The output
  // folder must stay empty.
  EXPECT_EQ(WEXITSTATUS(result), 1);
  std::ifstream in(base / "errors.txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("make_stage6_ground: "), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(missing), std::string::npos) << text.str();
  EXPECT_TRUE(fs::is_empty(base / "out"));
}

// Stage 5 draws the shadow of everything that flies: every frame of the ships, of the stage
// flow's signs (banner, pause sign, tally digits) and of the medals the tally shows carries the
// spans of its silhouette.
TEST(Stage5Shadows, TheShipsSignsAndMedalsCarryTheirShadowSpans) {
  // Every frame of both ship sets and of the stage-flow set must carry a non-empty span list.
  for (const FrameSet* set : {&frames::ship0::frameSet, &frames::ship1::frameSet, &frames::stageflow::frameSet})
    for (int32_t i = 0; i < set->frameCount; ++i) {
      const Frame& f = *set->frames[i].frame;
      ASSERT_NE(f.shadowSpans, nullptr) << set->name << " " << set->frames[i].name;
      EXPECT_GT(f.shadowSpans->count, 0) << set->name << " " << set->frames[i].name;
    }
  // The first five steps of each medal animation must carry a non-empty span list.
  for (const AnimStep* medal : {frames::effects::medal5000, frames::effects::medal10000})
    for (int step = 0; step < 5; ++step) {
      ASSERT_NE(medal[step].frame->shadowSpans, nullptr) << step;
      EXPECT_GT(medal[step].frame->shadowSpans->count, 0) << step;
    }
}

// The effects the later builds cast shadows of: the falling chunks of debris (every size and turn),
// explosions A to D and the quicker D, and the power-up items. Each drawn step carries the spans
// of its silhouette; an explosion's end step is never drawn. The chunk's landing burst and the
// medals' walks are checked with their moves above.
TEST(Stage5Shadows, TheDebrisExplosionsAndItemsCarryTheirShadowSpans) {
  namespace fx = frames::effects;
  namespace ex = frames::explosions;
  // Per animation: its table and how many leading steps are drawn. For explosions this is one
  // fewer than the table, leaving out the end step.
  const struct {
    const char* name;
    const AnimStep* steps;
    size_t drawn;
  } animations[] = {
      {"debris0", fx::debris0, std::size(fx::debris0)},
      {"debris1", fx::debris1, std::size(fx::debris1)},
      {"debris2", fx::debris2, std::size(fx::debris2)},
      {"debris3", fx::debris3, std::size(fx::debris3)},
      {"explosionA", ex::explosionA, std::size(ex::explosionA) - 1},
      {"explosionB", ex::explosionB, std::size(ex::explosionB) - 1},
      {"explosionC", ex::explosionC, std::size(ex::explosionC) - 1},
      {"explosionD", ex::explosionD, std::size(ex::explosionD) - 1},
      {"explosionDLater", ex::explosionDLater, std::size(ex::explosionDLater) - 1},
      {"weaponItemA", fx::weaponItemA, std::size(fx::weaponItemA)},
      {"weaponItemB", fx::weaponItemB, std::size(fx::weaponItemB)},
      {"bombItem", fx::bombItem, std::size(fx::bombItem)},
      {"extraLifeItem", fx::extraLifeItem, std::size(fx::extraLifeItem)},
      {"missileItem", fx::missileItem, std::size(fx::missileItem)},
      {"homingItem", fx::homingItem, std::size(fx::homingItem)},
      {"shieldItem", fx::shieldItem, std::size(fx::shieldItem)},
  };
  for (const auto& a : animations)
    for (size_t k = 0; k < a.drawn; ++k) {
      const Frame& f = *a.steps[k].frame;
      ASSERT_NE(f.shadowSpans, nullptr) << a.name << " step " << k;
      EXPECT_GT(f.shadowSpans->count, 0) << a.name << " step " << k;
    }
}

// Stage 5's ground as the archive holds it.
class Stage5Ground : public BuiltData {
 protected:
  void SetUp() override {
    BuiltData::SetUp();
    // Reads the stage-5 tiles, then the map, whose cells are checked against the number of
    // 256-byte tiles.
    tiles_ = entry("stage5.til");
    std::string why;
    ASSERT_TRUE(readMapEntry("stage5.map", static_cast<int32_t>(tiles_.size() / 256), "stage5.til", map_, why)) << why;
  }
  const uint8_t* tile(int row, int column) const {
    return tiles_.data() + static_cast<size_t>(map_.cells[static_cast<size_t>(row * map_.width + column)]) * 256;
  }

  MapCells map_;
  Bytes tiles_;
};

// Every tile pixel is one of stage 5's ramps, never a shade and never stage 6's colours, and the
// entry two on (its shadow) is a darker colour of the same ground: shadows read on every pixel.
TEST_F(Stage5Ground, TilesKeepToStage5sRampsAndEveryShadowIsDarker) {
  // For each entry: the index of the plan range it belongs to (-1 when not a ramp), whether it is
  // a stage-5 entry, and a grey value from 0.30, 0.59 and 0.11 weights.
  std::array<int, 256> rampOf;
  rampOf.fill(-1);
  std::array<bool, 256> stage5{};
  const PlanBlock* block = plan_.block("stage5");
  ASSERT_NE(block, nullptr);
  int rampNumber = 0;
  std::array<double, 256> grey{};
  for (const PlanRange& range : block->ranges) {
    for (size_t i = 0; i < range.indices.size(); ++i) {
      const Rgb6 c = range.colours[i];
      grey[static_cast<size_t>(range.indices[i])] = 0.30 * c.r + 0.59 * c.g + 0.11 * c.b;
      stage5[static_cast<size_t>(range.indices[i])] = true;
      if (range.kind == RangeKind::ramp) rampOf[static_cast<size_t>(range.indices[i])] = rampNumber;
    }
    // The counter moves on for every range, ramp or not, so entries of different ramps always get
    // different numbers.
    ++rampNumber;
  }
  for (int32_t id : std::set<int32_t>(map_.cells.begin(), map_.cells.end()))
    for (int k = 0; k < 256; ++k) {
      const uint8_t e = tiles_[static_cast<size_t>(id) * 256 + static_cast<size_t>(k)];
      ASSERT_GE(rampOf[e], 0) << "tile " << id << " uses " << int{e} << ", not a stage-5 ramp";
      // Entry 254 or 255 would put the shadow two entries on past 255, so tiles must stay below
      // 254.
      ASSERT_LT(e, 254) << "tile " << id;
      ASSERT_TRUE(stage5[static_cast<size_t>(e + 2)]) << "the shadow of " << int{e} << " leaves stage 5's ground";
      // The entry two places on is the pixel's shadow: it must be a stage-5 entry with a lower
      // grey value.
      EXPECT_LT(grey[static_cast<size_t>(e + 2)], grey[e]) << "the shadow of " << int{e} << " is not darker";
    }
}

// CIE lightness (0 black … 100 white) of a 6-bit colour: equal steps look equally far apart,
// in the dark as in the light.
double lightness(const Rgb6& c) {
  // Converts a 0 to 63 component to a 0 to 1 value and undoes the sRGB curve: the linear piece
  // below 0.04045, the 2.4 power above it.
  auto linear = [](uint8_t v) {
    const double u = v / 63.0;
    return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
  };
  const double y = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  // CIE L* from luminance: the cube-root form above 0.008856, the linear 903.3 form below it. Full
  // white (63, 63, 63) gives y = 1 and a lightness of 116 - 16 = 100; black gives 0.
  return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
}

// A shadow shows on every ground: on every stage-5 ramp the entry two on, the shadow of each
// entry, is at least 8 steps of lightness darker (the smallest step is 8.2, on the pines).
TEST_F(Stage5Ground, EveryGroundEntrysShadowIsAClearStepDarker) {
  // Points each stage-5 entry at its plan colour. Entries outside the block stay null, so a shadow
  // entry outside stage 5 is caught.
  std::array<const Rgb6*, 256> colour{};
  const PlanBlock* block = plan_.block("stage5");
  ASSERT_NE(block, nullptr);
  for (const PlanRange& range : block->ranges)
    for (size_t i = 0; i < range.indices.size(); ++i) colour[static_cast<size_t>(range.indices[i])] = &range.colours[i];
  double smallest = 100;
  for (const PlanRange& range : block->ranges) {
    if (range.kind != RangeKind::ramp) continue;
    for (int e : range.indices) {
      const Rgb6* shadow = colour[static_cast<size_t>(e + 2)];
      ASSERT_NE(shadow, nullptr) << range.name << " " << e;
      // The lightness drop from an entry to its shadow must be at least 8 on the 0 to 100 scale.
      // The smallest drop found is printed.
      const double step = lightness(*colour[static_cast<size_t>(e)]) - lightness(*shadow);
      smallest = std::min(smallest, step);
      EXPECT_GE(step, 8.0) << range.name << ": entry " << e << " and its shadow " << e + 2;
    }
  }
  std::printf("stage 5's smallest shadow step: %.1f of 100\n", smallest);
}

TEST_F(Stage5Ground, TheMapLastsTheStageAndItsClearAndHoldsAnOpenFieldAtTheStill) {
  EXPECT_EQ(map_.width, 20);
  // From the first screen to the still stage at 7500, then the run-on, a long tally and the
  // fly-out's 2,100 lines without reaching the loop.
  EXPECT_GT(groundTopRow(map_.height, kStillProgress + 100 + 300 + 2100), 1);
  // The screen at 7500 is the boss arena: paved and flat in the middle twelve columns, room
  // for the hull's craters; only the apron ramp and its paint there.
  const std::vector<int>& apron = plan_.range("apron")->indices;
  const std::vector<int>& paint = plan_.range("paint5")->indices;
  // The screen at the still progress: 13 rows from its top row, middle columns 4 to 15. Each pixel
  // there must be an apron or paint5 entry.
  const int top = groundTopRow(map_.height, kStillProgress);
  for (int row = top; row < top + 13; ++row)
    for (int column = 4; column < 16; ++column) {
      const uint8_t* t = tile(row, column);
      for (int k = 0; k < 256; ++k)
        ASSERT_TRUE(std::count(apron.begin(), apron.end(), t[k]) || std::count(paint.begin(), paint.end(), t[k]))
            << "row " << row << " column " << column << " uses " << int{t[k]};
    }
}

// The top of row 1 meets the bottom of row height − 1, which the scroller shows above it.
TEST_F(Stage5Ground, TheLoopShowsNoSeam) {
  int differing = 0;
  for (int column = 0; column < map_.width; ++column)
    for (int i = 0; i < 16; ++i) {
      // Pixel i of the bottom row of the last map row (bytes 240 to 255 of its tile) is compared
      // with pixel i of the top row of map row 1.
      const int above = tile(map_.height - 1, column)[15 * 16 + i], below = tile(1, column)[i];
      const PlanRange* a = nullptr;
      const PlanRange* b = nullptr;
      for (const PlanRange& range : plan_.block("stage5")->ranges) {
        if (std::count(range.indices.begin(), range.indices.end(), above)) a = &range;
        if (std::count(range.indices.begin(), range.indices.end(), below)) b = &range;
      }
      // A pixel counts as differing when its two entries belong to different plan ranges. Two
      // entries outside every range count as alike.
      differing += a != b;
    }
  // Dithered noise may change a pixel's ramp at the edge; the ground does not change.
  EXPECT_LT(differing, map_.width * 16 / 4);
}

TEST_F(BuiltData, StageFiveScriptsKeepTheStagesRules) {
  for (const char* name : {"stage51.scr", "stage52.scr"}) {
    std::string warning, error;
    // Each stage-5 script must decode without warning, hold at least one record, and compile again
    // from its stage-5 text.
    const std::vector<SpawnRecord> records = decodeStageScript(entry(name), warning);
    EXPECT_TRUE(warning.empty()) << name << ": " << warning;
    EXPECT_FALSE(records.empty()) << name;
    std::vector<SpawnRecord> again;
    EXPECT_TRUE(compileScriptText(decompileScript(records, *scriptStage(5)), *scriptStage(5), again, error))
        << name << ": " << error;
  }
}

// The opening teaches: the loop starts at 362 and "READY" has gone by then; for 5 s after it
// (187 frames, a line each) nothing comes due, and until 30 s of play (progress 1400) the enemies
// come one at a time, each record at least 100 lines after the one before.
TEST_F(BuiltData, StageFiveOpensWithSingleEnemiesAfterTheBanner) {
  // 362 is where the loop starts, 187 the quiet lines after it, 1400 the end of single enemies and
  // 100 the least spacing between them, as the comment above gives them.
  constexpr int32_t kLoopStart = 362, kQuietLines = 187, kSinglesEnd = 1400, kSpacing = 100;
  for (const char* name : {"stage51.scr", "stage52.scr"}) {
    std::string warning;
    const std::vector<SpawnRecord> records = decodeStageScript(entry(name), warning);
    ASSERT_FALSE(records.empty()) << name;
    // A record comes due 20 lines ahead of its trigger.
    EXPECT_GE(records.front().trigger - 20, kLoopStart + kQuietLines) << name;
    // Each record before the first trigger at or past 1400 must be at least 100 lines after the
    // one before it.
    for (size_t i = 1; i < records.size() && records[i].trigger < kSinglesEnd; ++i)
      EXPECT_GE(records[i].trigger - records[i - 1].trigger, kSpacing) << name << " at " << records[i].trigger;
  }
}

// Same sources, same bytes: each art tool run twice into two folders writes identical files.
TEST(ArtTools, TwoRunsWriteIdenticalFiles) {
  const fs::path base = testRoot() / "art-twice";
  fs::remove_all(base);
  // Each art tool, with the arguments it takes between the plan and its output.
  const struct {
    const char* tool;
    const char* arguments;  // after the plan
  } tools[] = {{MAKE_SHIPS, ""},         {MAKE_EXPLOSIONS, ""},     {MAKE_EFFECTS, ""},       {MAKE_HUD, ""},
               {MAKE_SHOTS, ""},         {MAKE_WEAPONS, ""},        {MAKE_STAGE2_GROUND, ""}, {MAKE_STAGE1_GROUND, ""},
               {MAKE_TITLE_FRAMES, ""},  {MAKE_STAGE2_ENEMIES, ""}, {MAKE_STAGE6_GROUND, ""}, {MAKE_STAGE6_BOSSES, ""},
               {MAKE_STAGE5_GROUND, ""}, {PALETTEC, "pelk2.pal"},   {MAKE_STAGE6_TURRETS, ""}};
  for (const auto& t : tools)
    for (const char* run : {"a", "b"}) {
      const fs::path folder = base / run;
      fs::create_directories(folder);
      // A tool with no extra arguments writes into the folder. palettec gets the pelk2.pal file
      // path inside it instead.
      const std::string out = std::string(t.arguments).empty() ? folder.string() : (folder / "pelk2.pal").string();
      const std::string command =
          shellWord(t.tool) + " " + shellWord(PELK_PLAN) + " " + t.arguments + " " + shellWord(out) + " > /dev/null";
      // Every run must exit with status 0. Its stdout is thrown away.
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
  size_t files = 0;
  // Every regular file of run a must exist in run b with identical bytes and must not be empty.
  // More than 100 files must be compared in all.
  for (const auto& file : fs::recursive_directory_iterator(base / "a")) {
    if (!file.is_regular_file()) continue;
    const fs::path twin = base / "b" / fs::relative(file.path(), base / "a");
    std::ifstream a(file.path(), std::ios::binary), b(twin, std::ios::binary);
    const Bytes first((std::istreambuf_iterator<char>(a)), {}), second((std::istreambuf_iterator<char>(b)), {});
    EXPECT_FALSE(first.empty()) << file.path();
    EXPECT_EQ(first, second) << file.path();
    ++files;
  }
  EXPECT_GT(files, 100u);
}

// A painter that cannot start says so under its own name, with the reason, and writes nothing:
// no arguments, a plan that cannot be read, a plan without a ramp it paints with.
TEST(ArtTools, PaintersRefuseABadStartAndWriteNothing) {
  // Builds a plan copy without its steel ramp and a path that does not exist, then runs each
  // painter against them.
  const fs::path base = testRoot() / "art-refused";
  fs::remove_all(base);
  fs::create_directories(base / "out");
  const fs::path noSteel = base / "no-steel.plan";
  {
    // The block closes both streams, so the copy is complete on disk before any painter reads it.
    std::ifstream in(PELK_PLAN);
    std::ofstream out(noSteel);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("ramp steel ", 0) != 0) out << line << "\n";
  }
  const std::string missing = (base / "missing.plan").string();
  // One refused start: the tool, the name it reports, its argument (an empty argument stands for
  // none), the expected exit status and the message stderr must contain.
  const struct {
    const char* tool;
    const char* name;
    std::string arguments;
    int status;
    std::string message;
  } cases[] = {
      {MAKE_SHIPS, "make_ships", "", 2, "usage: make_ships <palette plan> <output folder>"},
      {MAKE_STAGE2_GROUND, "make_stage2_ground", "", 2, "usage: make_stage2_ground <palette plan>"},
      {MAKE_EXPLOSIONS, "make_explosions", missing, 1, "make_explosions: " + missing + " cannot be read"},
      {MAKE_HUD, "make_hud", missing, 1, "make_hud: " + missing + " cannot be read"},
      {MAKE_STAGE2_GROUND, "make_stage2_ground", missing, 1, "make_stage2_ground: " + missing + " cannot be read"},
      {MAKE_STAGE6_GROUND, "make_stage6_ground", "", 2, "usage: make_stage6_ground <palette plan>"},
      {MAKE_STAGE6_GROUND, "make_stage6_ground", missing, 1, "make_stage6_ground: " + missing + " cannot be read"},
      {MAKE_STAGE1_GROUND, "make_stage1_ground", missing, 1, "make_stage1_ground: " + missing + " cannot be read"},
      {MAKE_STAGE5_GROUND, "make_stage5_ground", "", 2, "usage: make_stage5_ground <palette plan>"},
      {MAKE_STAGE5_GROUND, "make_stage5_ground", missing, 1, "make_stage5_ground: " + missing + " cannot be read"},
      {MAKE_TITLE_FRAMES, "make_title_frames", missing, 1, "make_title_frames: " + missing + " cannot be read"},
      {MAKE_SHIPS, "make_ships", noSteel.string(), 1, "make_ships: the palette plan has no ramp steel"},
      {MAKE_HUD, "make_hud", noSteel.string(), 1, "make_hud: the palette plan has no ramp steel"},
      {MAKE_EFFECTS, "make_effects", noSteel.string(), 1, "make_effects: the palette plan has no ramp steel"},
      {MAKE_WEAPONS, "make_weapons", noSteel.string(), 1, "make_weapons: the palette plan has no ramp steel"},
      {MAKE_STAGE6_BOSSES, "make_stage6_bosses", noSteel.string(), 1,
       "make_stage6_bosses: the palette plan has no ramp steel"},
      {MAKE_STAGE6_TURRETS, "make_stage6_turrets", noSteel.string(), 1,
       "make_stage6_turrets: the palette plan has no ramp steel"},
      {MAKE_STAGE2_ENEMIES, "make_stage2_enemies", noSteel.string(), 1,
       "make_stage2_enemies: the palette plan has no ramp steel"},
  };
  for (const auto& c : cases) {
    const fs::path errors = base / "errors.txt";
    // Without an argument the output folder is not passed either, giving the bare command that
    // must print usage and exit 2.
    const std::string out = c.arguments.empty() ? "" : " " + shellWord(base / "out");
    const std::string command = shellWord(c.tool) + (c.arguments.empty() ? "" : " " + shellWord(c.arguments)) + out +
                                " 2> " + shellWord(errors);
    // Each run's stderr overwrites the same file, so each message is read from its own run.
    const int result = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(result)) << command;
    EXPECT_EQ(WEXITSTATUS(result), c.status) << command;
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(c.message), std::string::npos) << command << " said: " << text.str();
    // The shared output folder must still be empty after every case, so any file left by one
    // refusal fails that case.
    EXPECT_TRUE(fs::is_empty(base / "out")) << c.name;
  }
}

}  // namespace
