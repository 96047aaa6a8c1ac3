// Stage 5's flyers and the hover boss's parts as painted: the sizes, boxes, hit rectangles and
// steps their rules fix, the flyers' shadows and the shots' and boss's lack of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formats/frame.h"
#include "frames/stage5air.h"
#include "frames/stage5bossparts.h"
#include "frames/stage6air.h"

namespace {

namespace air = frames::stage5air;
namespace parts = frames::stage5bossparts;

// Four edges in the order the frame's hit arrays and its box use: left, top, right, bottom; the
// same type holds both the expected hit rectangles and a copy of a frame's box.
struct Rect {
  int32_t left, top, right, bottom;
};

void expectSize(const Frame& f, int32_t w, int32_t h, const char* name) {
  EXPECT_EQ(f.width, w) << name;
  EXPECT_EQ(f.height, h) << name;
}

// The k-th rectangle given is compared with index k of the frame's four hit arrays, so only as
// many hit rectangles are checked as the list holds; a failure names the frame and that index.
void expectHits(const Frame& f, std::initializer_list<Rect> hits, const char* name) {
  int k = 0;
  for (const Rect& r : hits) {
    EXPECT_EQ(f.hitLeft[k], r.left) << name << " " << k;
    EXPECT_EQ(f.hitTop[k], r.top) << name << " " << k;
    EXPECT_EQ(f.hitRight[k], r.right) << name << " " << k;
    EXPECT_EQ(f.hitBottom[k], r.bottom) << name << " " << k;
    ++k;
  }
}

// For frames whose three hit rectangles must each equal the whole box: box[0..3] are read as left,
// top, right, bottom and passed three times.
void expectWholeBox(const Frame& f, const char* name) {
  const Rect box{f.box[0], f.box[1], f.box[2], f.box[3]};
  expectHits(f, {box, box, box}, name);
}

// The frame as drawn, line after line of the sprite buffer's width.
std::vector<uint8_t> picture(const Frame& f) {
  // Each line is kSpriteLineBytes long, not the frame's width, so the replay can write at the
  // sprite buffer's stride; the zero fill leaves pixels the sprite never writes as 0.
  std::vector<uint8_t> lines(static_cast<size_t>(kSpriteLineBytes) * f.height, 0);
  replaySpriteAt(*f.sprite, {lines.data(), f.height}, 0, 0);
  return lines;
}

// A frame counts as shadowed only with a span list holding at least one span; a null list and an
// empty one both mean no shadow.
bool castsShadow(const Frame& f) { return f.shadowSpans != nullptr && f.shadowSpans->count > 0; }

TEST(Stage5AirFrames, TheSwoopFighterTurnsOverThroughItsSevenSteps) {
  // `shown` is ticks + 1, the frames a step stays up: step 0's 1001 means ticks of 1000, steps 1
  // to 5 have ticks of 2, step 6 has 0.
  const int32_t sizes[7][2] = {{34, 36}, {36, 34}, {36, 28}, {36, 28}, {36, 28}, {36, 33}, {34, 35}};
  const int32_t shown[7] = {1001, 3, 3, 3, 3, 3, 1};
  for (int k = 0; k < 7; ++k) {
    const AnimStep& s = air::swoopFighter[k];
    expectSize(*s.frame, sizes[k][0], sizes[k][1], "swoop");
    EXPECT_EQ(s.ticks + 1, shown[k]) << k;
    EXPECT_EQ(s.dx, 0);
    EXPECT_EQ(s.dy, 0);
    // Step 0 points at itself and holds; steps 1 to 5 each go on one, and step 6 points at itself,
    // so the finished turn stays on the last frame (k = 5 gives 6, k = 6 gives 6).
    EXPECT_EQ(s.next, k == 0 ? 0 : k < 6 ? k + 1 : 6) << k;
    EXPECT_TRUE(castsShadow(*s.frame)) << k;
    expectWholeBox(*s.frame, "swoop");
  }
  // The shot's first step falls 1 line for 2 frames; its second falls 5 and loops on itself.
  expectSize(*air::swoopShot[0].frame, 32, 6, "swoop shot");
  EXPECT_EQ(air::swoopShot[0].dy, 1);
  EXPECT_EQ(air::swoopShot[0].ticks, 1);
  expectSize(*air::swoopShot[1].frame, 27, 3, "swoop shot");
  EXPECT_EQ(air::swoopShot[1].dy, 5);
  EXPECT_EQ(air::swoopShot[1].next, 1);
}

TEST(Stage5AirFrames, TheSideSweeperItsRingAndItsShot) {
  expectSize(*air::sweeperBody[0].frame, 27, 29, "sweeper");
  expectSize(air::sweeperHit, 27, 29, "sweeper hit");
  EXPECT_TRUE(castsShadow(*air::sweeperBody[0].frame));
  // Six ring steps of 2 frames each; (k + 1) % 6 takes step 5 back to 0, so the ring turns without
  // end.
  for (int k = 0; k < 6; ++k) {
    const AnimStep& s = air::sweeperRing[k];
    expectSize(*s.frame, 37, 31, "ring");
    EXPECT_EQ(s.ticks, 1);
    EXPECT_EQ(s.next, (k + 1) % 6);
    EXPECT_EQ(s.dx, 0);
    EXPECT_EQ(s.dy, 0);
    EXPECT_TRUE(castsShadow(*s.frame));
  }
  expectSize(*air::sweeperShot[0].frame, 12, 11, "sweeper shot");
  EXPECT_EQ(air::sweeperShot[0].ticks, 1);
  expectSize(*air::sweeperShot[1].frame, 3, 14, "sweeper shot");
  for (int k = 0; k < 2; ++k) EXPECT_EQ(air::sweeperShot[k].dy, 6);
}

TEST(Stage5AirFrames, TheDiversTwoCurvesShareTheirFramesAndDifferInTheSignOfDx) {
  // The two tables are read step by step: the fall quickens from 2 to 8 while the sideways drift
  // starts at step 3 and grows to 5; the left curve takes the same drift negated.
  const int32_t dy[8] = {2, 2, 3, 4, 5, 6, 7, 8};
  const int32_t dx[8] = {0, 0, 0, 1, 2, 3, 4, 5};
  for (int k = 0; k < 8; ++k) {
    const AnimStep& left = air::diverCurveLeft[k];
    const AnimStep& right = air::diverCurveRight[k];
    EXPECT_EQ(left.frame, right.frame);
    EXPECT_EQ(left.dx, -dx[k]);
    EXPECT_EQ(right.dx, dx[k]);
    EXPECT_EQ(left.dy, dy[k]);
    EXPECT_EQ(right.dy, dy[k]);
    EXPECT_EQ(left.ticks, 5);
    // Steps go on one at a time up to 7, which points at itself, so the diver keeps its steepest
    // slant, dx 5 and dy 8.
    EXPECT_EQ(left.next, k < 7 ? k + 1 : 7);
    // Bounds rather than exact sizes, since each step may link a different frame.
    EXPECT_GE(left.frame->width, 25);
    EXPECT_LE(left.frame->width, 40);
    EXPECT_GE(left.frame->height, 29);
    EXPECT_LE(left.frame->height, 40);
    EXPECT_TRUE(castsShadow(*left.frame));
  }
}

// Stage 5 paints its own burst shooter and gunship over stage 6's rules: step for step the same
// moves, timings, sizes, boxes and hit rectangles as stage 6's, a look of its own, and every
// frame of their flights, the turns and the gunship's hit frame included, casts the shadow of its
// outline.
TEST(Stage5AirFrames, TheBurstShooterAndGunshipFlyStageSixsStepsInLooksOfTheirOwn) {
  namespace six = frames::stage6air;
  // Each entry pairs a stage 5 table with the stage 6 table it must match and how many steps are
  // compared.
  const struct {
    const char* name;
    const AnimStep* mine;
    const AnimStep* theirs;
    int count;
  } flights[] = {{"dive and turn", air::burstDiveAndTurn, six::burstDiveAndTurn, 11},
                 {"rise and turn", air::burstRiseAndTurn, six::burstRiseAndTurn, 12},
                 {"gunship", air::gunshipHull, six::gunshipHull, 2}};
  for (const auto& f : flights)
    for (int k = 0; k < f.count; ++k) {
      const AnimStep& a = f.mine[k];
      const AnimStep& b = f.theirs[k];
      EXPECT_EQ(a.dx, b.dx) << f.name << " " << k;
      EXPECT_EQ(a.dy, b.dy) << f.name << " " << k;
      EXPECT_EQ(a.ticks, b.ticks) << f.name << " " << k;
      EXPECT_EQ(a.next, b.next) << f.name << " " << k;
      // Size, box and hit rectangles are all taken from stage 6's frame of the same step, so only
      // the picture may differ.
      expectSize(*a.frame, b.frame->width, b.frame->height, f.name);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(a.frame->box[i], b.frame->box[i]) << f.name << " " << k;
      expectHits(*a.frame,
                 {{b.frame->hitLeft[0], b.frame->hitTop[0], b.frame->hitRight[0], b.frame->hitBottom[0]},
                  {b.frame->hitLeft[1], b.frame->hitTop[1], b.frame->hitRight[1], b.frame->hitBottom[1]},
                  {b.frame->hitLeft[2], b.frame->hitTop[2], b.frame->hitRight[2], b.frame->hitBottom[2]}},
                 f.name);
      EXPECT_TRUE(castsShadow(*a.frame)) << f.name << " " << k;
    }
  // The looks are stage 5's own: the pictures differ from stage 6's.
  EXPECT_NE(picture(*air::gunshipHull[0].frame), picture(*six::gunshipHull[0].frame));
  EXPECT_NE(picture(*air::burstDiveAndTurn[0].frame), picture(*six::burstDiveAndTurn[0].frame));
  EXPECT_NE(picture(*air::burstRiseAndTurn[5].frame), picture(*six::burstRiseAndTurn[5].frame));
}

TEST(Stage5BossFrames, EveryPartHasItsSizeBoxAndHitsAndNoShadow) {
  expectSize(parts::leftCannon, 49, 95, "left cannon");
  // Only the box edges named here are pinned for the cannons.
  EXPECT_EQ(parts::leftCannon.box[0], -24);
  EXPECT_EQ(parts::leftCannon.box[3], 48);
  expectHits(parts::leftCannon, {{-6, 37, 8, 48}, {-18, 21, 8, 34}, {-24, -47, 7, 24}}, "left cannon");
  expectSize(parts::rightCannon, 47, 95, "right cannon");
  EXPECT_EQ(parts::rightCannon.box[0], -23);
  EXPECT_EQ(parts::rightCannon.box[2], 24);
  expectHits(parts::rightCannon, {{-6, 34, 0, 48}, {-9, 23, 14, 39}, {-7, -47, 22, 25}}, "right cannon");
  // Frames whose three hit rectangles must all equal their box, with the size each must have.
  const struct {
    const Frame& frame;
    const char* name;
    int32_t w, h;
  } whole[] = {{parts::leftCannonHit, "left cannon hit", 49, 95},
               {parts::rightCannonHit, "right cannon hit", 47, 95},
               {parts::pod, "pod", 25, 46},
               {parts::podHit, "pod hit", 25, 46},
               {parts::leftFin, "left fin", 23, 19},
               {parts::rightFin, "right fin", 23, 19},
               {*parts::core[0].frame, "core shut", 28, 24},
               {*parts::core[10].frame, "core open", 26, 22}};
  for (const auto& c : whole) {
    expectSize(c.frame, c.w, c.h, c.name);
    expectWholeBox(c.frame, c.name);
  }
  // Every part listed here must carry no shadow spans.
  for (const Frame* f : {&parts::leftCannon, &parts::rightCannon, &parts::pod, &parts::leftFin, parts::core[0].frame,
                         parts::core[10].frame})
    EXPECT_FALSE(castsShadow(*f));
}

TEST(Stage5BossFrames, TheCoreOpensHoldsOpenAndClosesThroughTwentyTwoSteps) {
  for (int k = 0; k < 22; ++k) {
    const AnimStep& s = parts::core[k];
    // Step 0 is held 100000 frames and points at itself; steps 10 to 13 show 2 frames each and 13
    // goes back to 10, so the open core loops there; 21 goes back to the shut step 0.
    const int32_t shown = k == 0 ? 100000 : k >= 10 && k <= 13 ? 2 : 3;
    const int32_t next = k == 0 ? 0 : k == 13 ? 10 : k == 21 ? 0 : k + 1;
    EXPECT_EQ(s.ticks + 1, shown) << k;
    EXPECT_EQ(s.next, next) << k;
    EXPECT_EQ(s.dx, 0);
    EXPECT_EQ(s.dy, 0);
  }
  // The shot: 10 × 9 for 3 frames, then 5 × 5 for 3, cycling in place.
  expectSize(*parts::bossShot[0].frame, 10, 9, "shot");
  expectSize(*parts::bossShot[1].frame, 5, 5, "shot");
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(parts::bossShot[k].ticks, 2);
    // 1 - k sends step 0 to 1 and step 1 to 0, so the two shot frames alternate.
    EXPECT_EQ(parts::bossShot[k].next, 1 - k);
  }
}

}  // namespace
