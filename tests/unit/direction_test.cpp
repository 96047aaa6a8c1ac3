// Aiming in 24 directions and the sine table.
#include "engine/direction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/sine_table.h"

namespace {

TEST(AimDirection, EveryDirectionsStepAtAnyLengthAimsBackAtIt) {
  // Scaling each direction's step by 1, 5 or 40 must aim back at the same direction, so the answer
  // depends on the step's direction and not on its length.
  for (int32_t d = 0; d < kDirections; ++d)
    for (int32_t k : {1, 5, 40})
      EXPECT_EQ(aimDirection(0, 0, k * directionDx[d], k * directionDy[d]), d) << "direction " << d << " × " << k;
}

TEST(AimDirection, ReducesVectorsAsDesigned) {
  const struct {
    int32_t x2, y2, direction;
  } cases[] = {{100, 50, 0},   {200, 100, 6}, {130, 200, 12}, {150, 200, 11}, {0, 0, 21},
               {100, 100, -1}, {200, 200, 9}, {0, 200, 15},   {199, 101, 6},  {199, 67, 5}};
  // The same point gives -1, the no-direction mark. (199, 101) and (199, 67) check how vectors
  // that are not exact diagonals are reduced.
  for (const auto& c : cases) EXPECT_EQ(aimDirection(100, 100, c.x2, c.y2), c.direction) << c.x2 << ", " << c.y2;
}

TEST(AimDirection, TheGridIsTheDesignedTable) {
  // Rows run down in y and columns run right in x. The centre cell is the -1 case, and directions
  // go clockwise round the border from 0, which is straight toward lower y.
  const DirectionGrid designed = {{{21, 22, 23, 0, 1, 2, 3},
                                   {20, 0, 0, 0, 0, 0, 4},
                                   {19, 0, 0, 0, 0, 0, 5},
                                   {18, 0, 0, -1, 0, 0, 6},
                                   {17, 0, 0, 0, 0, 0, 7},
                                   {16, 0, 0, 0, 0, 0, 8},
                                   {15, 14, 13, 12, 11, 10, 9}}};
  EXPECT_EQ(directionGrid, designed);
}

TEST(SineTable, HoldsTheDesignedValues) {
  const int32_t first[] = {0, 2, 4, 7, 9};
  for (int32_t d = 0; d < 5; ++d) EXPECT_EQ(sinLookup(d), first[d]) << d;
  const struct {
    int32_t index, value;
  } pinned[] = {{30, 63}, {390, 63}, {150, 64}, {210, -64}, {330, -64}, {90, 127}, {270, -127}, {510, 64}, {930, -64}};
  for (const auto& p : pinned) EXPECT_EQ(sinLookup(p.index), p.value) << p.index;
  // 127 × cos 359° is about 126.98, which rounds to 127.
  EXPECT_EQ(cosLookup(359), 127);
  EXPECT_EQ(cosLookup(0), 127);
  EXPECT_EQ(cosLookup(180), -127);

  // Every other entry is 127 × sin rounded to the nearest, repeating every 360 entries.
  for (int32_t d = 0; d < kSineEntries; ++d) {
    const int32_t angle = d % 360;
    // In exact arithmetic these four angles give ±63.5, so a double result can land on either side
    // of the half. They are pinned above instead, where 30 holds 63 while 150 holds 64.
    if (angle == 30 || angle == 150 || angle == 210 || angle == 330) continue;
    ASSERT_EQ(sinLookup(d), std::lround(127.0 * std::sin(angle * std::numbers::pi / 180.0))) << d;
  }
}

// One rule, two callers: a homing weapon holds still when its target is right on it (−1), a
// tracking turret turns anyway, down from 12 or below and up from above 12.
TEST(TurnRule, OneStepTheShorterWayAsTheNumbersCompare) {
  const struct {
    int32_t direction, wanted, stepped, toward;
  } cases[] = {{2, 20, 1, 1}, {20, 2, 21, 21},  {0, 12, 1, 1},   {13, 1, 12, 12},  {23, 0, 0, 0},
               {5, 17, 6, 6}, {18, 6, 17, 17},  {12, 0, 11, 11}, {7, 7, 7, 7},     {0, 23, 23, 23},
               {5, -1, 4, 5}, {12, -1, 11, 12}, {0, -1, 23, 0},  {13, -1, 14, 13}, {23, -1, 0, 23}};
  for (const auto& c : cases) {
    // At exactly 12 apart, the step goes toward the wanted number as the numbers compare: 0
    // wanting 12 gives 1, and 12 wanting 0 gives 11. turnStep treats -1 as below every direction,
    // while turnToward stays put.
    EXPECT_EQ(turnStep(c.direction, c.wanted), c.stepped) << c.direction << " wanting " << c.wanted;
    EXPECT_EQ(turnToward(c.direction, c.wanted), c.toward) << c.direction << " wanting " << c.wanted;
  }
}

TEST(SineTableDeathTest, IndexesOutsideTheTableAndTheNoDirectionMarkAreCaught) {
  // EXPECT_DEBUG_DEATH requires the failure only in debug builds. Indexes such as 934 are caught
  // for cosLookup even though sinLookup accepts indexes up to 1023.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEBUG_DEATH(sinLookup(1024), "0-1023");
  EXPECT_DEBUG_DEATH(cosLookup(934), "0-1023");
  EXPECT_DEBUG_DEATH(sinLookup(-1), "0-1023");
  EXPECT_DEBUG_DEATH(directionStep(-1), "0-23");
}

}  // namespace
