/*
 * Checks the DOS-style random generator against fixed C library values and its unseeded start,
 * then checks that the headless clock begins at the host's clock option and advances with spent
 * virtual time.
 */
#include <gtest/gtest.h>

#include "pc/dos.h"
#include "pc/machine.h"
#include "pc/options.h"

TEST(StandardGenerator, GivesTheCLibrarySequence) {
  pc::resetForTest();
  dosSrand(1);
  for (int expected : {16838, 5758, 10113, 17515, 31051}) EXPECT_EQ(dosRand(), expected);
}

TEST(StandardGenerator, StartsUnseededAsIfSeededWithOne) {
  pc::resetForTest();
  EXPECT_EQ(dosRand(), 16838);
}

TEST(DosClock, HeadlessClockStartsAtItsSettingAndFollowsVirtualTime) {
  pc::resetForTest();
  const int64_t start = dosTime();
  EXPECT_EQ(start, pc::hostOptions().clockStart);
  pc::spend(90 * pc::kNsPerSecond);
  EXPECT_EQ(dosTime(), start + 90);
}
