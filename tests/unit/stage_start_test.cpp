// What a stage program takes from outside before it starts: its command line and "$$i.$$$".
#include <gtest/gtest.h>

#include <climits>

#include "engine/config.h"
#include "engine/game_handover.h"
#include "engine/hud.h"
#include "player/shots.h"
#include "stage/stage_arguments.h"

namespace {

TEST(StageArguments, NumbersReadAsTheCLibraryReadsThemButSaturate) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"15", 15},
               {"  -7x", -7},
               {"+3", 3},
               {"abc", 0},
               {"", 0},
               {"2147483647", INT_MAX},
               {"99999999999", INT_MAX},
               {"-99999999999", INT_MIN}};
  for (const auto& c : cases) EXPECT_EQ(parseDecimal(c.text), c.value) << c.text;
}

TEST(StageArguments, AllFourAreRequiredAndClampedToTheirRanges) {
  StageArguments arguments;
  std::string why;
  const char* three[] = {"sortie2", "15", "200", "127"};
  EXPECT_FALSE(parseStageArguments(4, three, arguments, why));
  EXPECT_NE(why.find("usage"), std::string::npos);

  const char* wild[] = {"sortie2", "-5", "1024", "256", ""};
  ASSERT_TRUE(parseStageArguments(5, wild, arguments, why));
  EXPECT_EQ(arguments.framePeriod, 0);
  EXPECT_EQ(arguments.effectVolume, 255);
  EXPECT_EQ(arguments.musicVolume, 255);
  EXPECT_EQ(arguments.directory, "");

  // A frame period past the longest pelk.cfg gives would freeze the game for good.
  const char* slow[] = {"sortie2", "2147483647", "0", "0", "./"};
  ASSERT_TRUE(parseStageArguments(5, slow, arguments, why));
  EXPECT_EQ(arguments.framePeriod, kMostFrameDelay);
}

TEST(GameHandover, NegativeValuesBecomeZeroAndWrittenFilesComeBackUnchanged) {
  GameHandover written;
  written.credits = 2;
  written.lives[0] = 4;
  written.bombs[0] = 1;
  written.scores[0] = 123456;
  written.lives[1] = 0;
  written.bombs[1] = 2;
  written.scores[1] = 7;
  const std::vector<uint8_t> bytes = encodeGameHandover(written, '2');
  ASSERT_EQ(bytes.size(), 29u);
  EXPECT_EQ(bytes[28], '2');
  const GameHandover read = decodeGameHandover(bytes);
  EXPECT_EQ(encodeGameHandover(read, 0), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 28));

  written.credits = -1;
  written.lives[1] = -3;
  written.scores[0] = INT_MIN;
  const GameHandover clamped = decodeGameHandover(encodeGameHandover(written, 0));
  EXPECT_EQ(clamped.credits, 0);
  EXPECT_EQ(clamped.lives[1], 0);
  EXPECT_EQ(clamped.scores[0], 0);
}

// A hand-over file with the largest words there are: each comes in at the most a hand-over may
// hold, so the points of a hit still add up (past the int32 limit they would not).
TEST(GameHandover, HugeValuesComeInAtTheMostAndStillAddUp) {
  std::vector<uint8_t> huge(kGameHandoverSize, 0xFF);
  for (size_t i = 3; i < huge.size(); i += 4) huge[i] = 0x7F;  // every word INT_MAX
  const GameHandover read = decodeGameHandover(huge);
  for (const int32_t value :
       {read.credits, read.lives[0], read.bombs[0], read.scores[0], read.lives[1], read.bombs[1], read.scores[1]})
    EXPECT_EQ(value, kGameHandoverMost);

  applyGameHandover(read);
  scoreHit(1);
  scoreHit(2);
  const GameHandover carried = collectGameHandover();
  EXPECT_EQ(carried.scores[0], kGameHandoverMost + 100);
  EXPECT_EQ(carried.scores[1], kGameHandoverMost + 100);
  applyGameHandover({});
}

}  // namespace
