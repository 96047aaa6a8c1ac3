// The shared enemies in their stage-5 builds beside their other builds, and the shadow each
// stage-5 enemy, shot and boss part is made with.
#include "enemies/ground_turret.h"
#include "enemies/gunner.h"
#include "enemies/tracking_diver.h"
#include "engine/tile_map.h"
#include "frames/stage5air.h"
#include "frames/stage5bossparts.h"
#include "sortie5/swoop_fighter.h"
#include "tests/unit/stage5_support.h"

namespace {

// What a gunner is in a build: its hit points, its shadow and what it leaves.
struct GunnerBuildCase {
  int32_t hitPoints;
  bool shadow;
  size_t sparks, medals;
};

void checkGunnerBuild(const GunnerBuildCase& c) {
  Gunner* g = spawn<Gunner>(160, 60);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->hitPoints, c.hitPoints);
  EXPECT_EQ(g->castsShadow(), c.shadow);
  g->hit(c.hitPoints - 1);
  ASSERT_EQ(listed<Gunner>().size(), 1U);
  g->hit(1);
  EXPECT_TRUE(listed<Gunner>().empty());
  EXPECT_EQ(listed<DebrisChunk>().size(), 5U);
  EXPECT_EQ(listed<WobbleSpark>().size(), c.sparks);
  EXPECT_EQ(listed<Medal5000>().size(), c.medals);
  const std::vector<ExplosionA*> blasts = listed<ExplosionA>();
  ASSERT_EQ(blasts.size(), 1U);
  EXPECT_EQ(blasts[0]->vy, 2);
}

using Stage2GunnerTest = ObjectCoreTest;
using Stage5BuildTest = Stage5EnemyTest;

TEST_F(Stage2GunnerTest, StageTwosGunnerIsLightShadowlessAndLeavesSparksAndAMedal) {
  checkGunnerBuild({.hitPoints = 50, .shadow = false, .sparks = 5, .medals = 1});
}

TEST_F(Stage5BuildTest, StageFivesGunnerIsArmouredCastsAShadowAndLeavesChunksAndABlastOnly) {
  checkGunnerBuild({.hitPoints = 100, .shadow = true, .sparks = 0, .medals = 0});
}

// Flyers cast their shadows on the ground; their shots and every part of the boss do not.
TEST_F(Stage5BuildTest, EachStageFiveEnemyShotAndBossPartIsMadeWithItsShadowFlag) {
  stageProgress = 6000;
  SideSweeper* sweeper = spawn<SideSweeper>(0, -20);
  HoverBoss* boss = spawn<HoverBoss>();
  const struct {
    const char* name;
    const GameObject* object;
    bool shadow;
  } cases[] = {
      {"SwoopFighter", spawn<SwoopFighter>(100, 50), true},
      {"SideSweeper", sweeper, true},
      {"its overlay", &sweeper->overlay, true},
      {"TrackingDiver", spawn<TrackingDiver>(100, 50), true},
      {"Gunner", spawn<Gunner>(100, 50), true},
      {"the swoop shot", EnemyBullet::spawnResting(100, 50, frames::stage5air::swoopShot), false},
      {"the sweeper's shot", EnemyBullet::spawnResting(100, 50, frames::stage5air::sweeperShot), false},
      {"the boss's shot", EnemyBullet::spawnMoving(100, 50, 0, 4, frames::stage5bossparts::bossShot), false},
      {"HoverBoss", boss, false},
      {"its core", &boss->core, false},
      {"a pod", &boss->pods[2], false},
      {"the left cannon", &boss->leftCannon, false},
      {"the right cannon", &boss->rightCannon, false},
      {"a fin", &boss->rightFin, false},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.object, nullptr) << c.name;
    EXPECT_EQ(c.object->castsShadow(), c.shadow) << c.name;
  }
  stageProgress = 0;
}

// Stage 5's turret moves by the base table of its look: down the road, or across it.
TEST_F(Stage5BuildTest, EachTurretLookMovesByItsOwnTable) {
  const struct {
    int32_t look;
    int32_t dx, dy;  // over the first 21 frames
  } cases[] = {{0, 0, 10}, {1, 0, 32}, {2, -6, 21}, {3, 6, 21}};
  for (const auto& c : cases) {
    GroundTurret* t = spawn<GroundTurret>(160, 40, c.look);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->look, c.look);
    EXPECT_FALSE(t->castsShadow());
    EXPECT_FALSE(t->head.castsShadow());
    for (int32_t frame = 0; frame < 21; ++frame) objectList.runFrame();
    EXPECT_EQ(t->x, 160 + c.dx) << c.look;
    EXPECT_EQ(t->y, 40 + c.dy) << c.look;
    objectList.remove(&t->head);
    removeEnemy(t);
  }
}

// A crossing turret hit in its loop shows the hit frame for 2 frames (the frame of the hit and
// the next, riding down), then goes on across from step 2.
TEST_F(Stage5BuildTest, ACrossingTurretHitShowsItsHitFrameTwoFramesAndCrossesOn) {
  GroundTurret* t = spawn<GroundTurret>(160, 40, 2);
  for (int32_t frame = 0; frame < 12; ++frame) objectList.runFrame();
  ASSERT_NE(t->step, 0);
  t->hit(1);
  EXPECT_EQ(t->step, 3);
  const int32_t x = t->x, y = t->y;
  objectList.runFrame();
  EXPECT_EQ(t->step, 3);
  EXPECT_EQ(t->y, y + 1);
  EXPECT_EQ(t->x, x);
  objectList.runFrame();
  EXPECT_EQ(t->step, 2);
  EXPECT_EQ(t->y, y + 2);
  EXPECT_EQ(t->x, x - 1);
  objectList.remove(&t->head);
  removeEnemy(t);
}

}  // namespace
