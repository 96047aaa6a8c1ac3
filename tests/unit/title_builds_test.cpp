// The shared flyers in the title's builds beside the stage programs' own, one fixture under
// several profiles: the aimed shooter's heading, bullet and shadow, the timed gun that fires or
// leaves unfired, the sliding gunner's top bound, the gunship that patrols without a burst, and
// the tracking diver that curves toward a ship in stage 5 and comes straight down in the title.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "enemies/aimed_shooter.h"
#include "enemies/gunship.h"
#include "enemies/sliding_gunner.h"
#include "enemies/tracking_diver.h"
#include "sortie2/stage2_art.h"
#include "sortie5/stage5_art.h"
#include "tests/unit/flyer_test_support.h"
#include "title/attract_art.h"

namespace {

// How many bullets were made since the last call: each new one is counted once, however soon it
// leaves.
class NewBullets {
 public:
  size_t count() {
    size_t n = 0;
    for (const EnemyBullet* b : bullets()) n += seen_.insert(b->serial).second ? 1 : 0;
    return n;
  }

 private:
  std::set<uint64_t> seen_;
};

// Each test chooses the profile and the art of the program it plays.
class TitleBuildTest : public FlyerTest {
 protected:
  void play(const StageBuild& profile, const EnemyArt& art) {
    installStageBuild(profile);
    installEnemyArt(art);
  }
};

// The stage-6 shooter swoops away from its side of the centre and aims; the title's picks its
// swoop and first step by two draws and chooses no player, and keeps its shadow.
TEST_F(TitleBuildTest, TheAimedShootersHeadingShadowAndShot) {
  play(kStage6, kStage6EnemyArt);
  AimedShooter* six = spawn<AimedShooter>(100, 40);
  EXPECT_EQ(six->facing, 0);
  EXPECT_EQ(six->animation, enemyArt.aimedShooter.swoopRight);
  EXPECT_FALSE(six->castsShadow());
  clearFlyers();

  play(kTitle, kTitleEnemyArt);
  for (const auto& [side, firstStep] : {std::pair{1, 2}, std::pair{0, 1}, std::pair{1, 0}}) {
    scriptRandom([side = side, firstStep = firstStep] { return dosRand() % 2 == side && dosRand() % 3 == firstStep; });
    const int32_t third = [] {
      dosRand();
      dosRand();
      return dosRand();
    }();
    scriptRandom([side = side, firstStep = firstStep] { return dosRand() % 2 == side && dosRand() % 3 == firstStep; });
    // Placed left of the centre: only the draw decides.
    AimedShooter* a = spawn<AimedShooter>(100, 40);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->facing, side);
    EXPECT_EQ(a->animation, side ? enemyArt.aimedShooter.swoopLeft : enemyArt.aimedShooter.swoopRight);
    EXPECT_EQ(a->step, firstStep);
    EXPECT_TRUE(a->castsShadow());
    // Two draws and no more: no player is chosen.
    EXPECT_EQ(dosRand(), third);
    // Through its firing step with a ship to aim at: nothing is fired.
    player1 = presentShip(1);
    player1->setPosition(250, 190);
    for (int32_t frame = 0; frame < 60 && !listed<AimedShooter>().empty(); ++frame) objectList.runFrame();
    EXPECT_TRUE(bullets().empty());
    clearFlyers();
    delete player1;
    player1 = nullptr;
  }
}

// Stage 6's gun fires twice; the title's opens and closes without a shot and still leaves.
TEST_F(TitleBuildTest, TheTimedGunFiresOrLeavesUnfired) {
  const struct {
    const char* name;
    StageBuild profile;
    const EnemyArt* art;
    size_t shots;
  } cases[] = {{"stage 6", kStage6, &kStage6EnemyArt, 2}, {"the title", kTitle, &kTitleEnemyArt, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.profile, *c.art);
    SlidingGunner* g = spawn<SlidingGunner>(100, -20);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->castsShadow(), c.profile.enemies.flyersKeepShadows);
    int32_t gunLeft = -1;
    NewBullets shots;
    size_t fired = 0;
    for (int32_t frame = 1; frame <= 70; ++frame) {
      objectList.runFrame();
      fired += shots.count();
      if (g->gunListed && gunLeft < 0 && slotOf(&g->gun) < 0) gunLeft = frame;
    }
    EXPECT_EQ(fired, c.shots);
    EXPECT_EQ(gunLeft, 54);  // listed in the sixth frame, gone 48 frames later
    clearFlyers();
  }
}

// The title's sliding gunner leaves above y −50 too; stage 6's comes in from anywhere above.
TEST_F(TitleBuildTest, TheSlidingGunnersTopBound) {
  for (const auto& [profile, art, stays] :
       {std::tuple{kStage6, &kStage6EnemyArt, true}, std::tuple{kTitle, &kTitleEnemyArt, false}}) {
    play(profile, *art);
    SlidingGunner* g = spawn<SlidingGunner>(100, -60);
    ASSERT_NE(g, nullptr);
    g->setAnimated(0);
    objectList.runFrame();
    EXPECT_EQ(listed<SlidingGunner>().size(), stays ? 1u : 0u);
    clearFlyers();
  }
}

// 300 frames of a gunship: stage 2's bursts; the title's never, without even drawing for one.
// Both come down for 30 frames, patrol sideways from age 31 to 249, turning every 21 frames, and
// go down again.
TEST_F(TitleBuildTest, TheGunshipPatrolsWithOrWithoutItsBursts) {
  // A seed whose draws start stage 2's bursts within its patrol.
  constexpr uint32_t kBurstingSeed = 5;
  const struct {
    const char* name;
    StageBuild profile;
    const EnemyArt* art;
    bool fires;
  } cases[] = {{"stage 2", kStage2, &kStage2EnemyArt, true}, {"the title", kTitle, &kTitleEnemyArt, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.profile, *c.art);
    dosSrand(kBurstingSeed);
    Gunship* s = spawn<Gunship>(160, -20);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->castsShadow());
    NewBullets newBullets;
    size_t shots = 0;
    int32_t lastStep = 0;
    for (int32_t frame = 1; frame <= 300 && !listed<Gunship>().empty(); ++frame) {
      const int32_t x = s->x;
      objectList.runFrame();
      shots += newBullets.count();
      const bool patrolling = s->age >= 31 && s->age <= 249;
      if (!patrolling) {
        EXPECT_EQ(s->x, x) << s->age;
      }
      if (patrolling && s->sidewaysStep != lastStep) {
        EXPECT_EQ((s->age - 31) % 21, 0) << s->age;
      }
      lastStep = s->sidewaysStep;
    }
    EXPECT_EQ(shots > 0, c.fires);
    if (!c.fires) {
      EXPECT_EQ(s->bursting, 0);
    }
    clearFlyers();
  }
}

// Stage 5's diver curves toward the lone ship; the title's art gives both curves its one straight
// table, so it comes down 2 pixels a frame, wings spread for 31 frames and folded for 21, with the
// ship where stage 5's curves away. With no ship it touches nothing, its shadow on throughout.
TEST_F(TitleBuildTest, TheTrackingDiverCurvesOrComesStraightDown) {
  const struct {
    const char* name;
    StageBuild profile;
    const EnemyArt* art;
    int32_t dxBy30, dyBy30;
  } cases[] = {{"stage 5", kStage5, &kStage5EnemyArt, -21, 100}, {"the title", kTitle, &kTitleEnemyArt, 0, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.profile, *c.art);
    player1 = shipAt(1, 20, 400);
    TrackingDiver* d = spawn<TrackingDiver>(160, -20);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->hitPoints, 30);
    for (int32_t frame = 1; frame <= 30; ++frame) objectList.runFrame();
    EXPECT_EQ(d->x, 160 + c.dxBy30);
    EXPECT_EQ(d->y, -20 + c.dyBy30);
    EXPECT_TRUE(d->castsShadow());
    removeEnemy(d);
    delete player1;
    player1 = nullptr;
  }

  play(kTitle, kTitleEnemyArt);
  TrackingDiver* d = spawn<TrackingDiver>(160, -20);
  ASSERT_NE(d, nullptr);
  std::vector<std::pair<int32_t, int32_t>> sizes;
  for (int32_t frame = 1; frame <= 104; ++frame) {
    sizes.push_back({d->frame->width, d->frame->height});
    objectList.runFrame();
    ASSERT_EQ(d->x, 160);
    ASSERT_EQ(d->y, -20 + 2 * frame);
  }
  for (size_t k = 0; k < sizes.size(); ++k) {
    const bool spread = k % 52 < 31;
    EXPECT_EQ(sizes[k], spread ? std::pair(29, 29) : std::pair(15, 28)) << k;
  }
  // Through the middle of the view without a ship to touch, and out past y 220 by itself.
  EXPECT_EQ(d->hitPoints, 30);
  for (int32_t frame = 0; frame < 20; ++frame) objectList.runFrame();
  EXPECT_TRUE(listed<TrackingDiver>().empty());
}

}  // namespace
