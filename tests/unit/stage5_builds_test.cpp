// The shared enemies in their stage-5 builds beside their other builds, and the shadow each
// stage-5 enemy, shot and boss part is made with.
#include "enemies/ground_turret.h"
#include "enemies/gunner.h"
#include "enemies/six_point_turret.h"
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

// Stage 5's six-point turret rides down by its own table, also while the map stands still,
// drops its six shots straight down whatever the ships do, and dies with a medal.
TEST_F(Stage5BuildTest, TheSixPointTurretRidesDownAndDropsItsShotsStraight) {
  tileMap.scrolled = 0;
  player1 = shipAt(1, 60, 150);
  SixPointTurret* turret = spawn<SixPointTurret>(160, 20);
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(slotOf(turret), 300);
  EXPECT_FALSE(turret->castsShadow());
  std::set<uint64_t> seen;
  std::vector<std::pair<int32_t, int32_t>> muzzles;
  for (int32_t frame = 1; frame <= 70; ++frame) {
    objectList.runFrame();
    ASSERT_EQ(turret->y, 20 + frame) << "it rides down a pixel a frame with the map still";
    for (EnemyBullet* b : bullets())
      if (seen.insert(b->serial).second) muzzles.emplace_back(b->x - turret->x, b->y - turret->y);
  }
  EXPECT_EQ(muzzles, (std::vector<std::pair<int32_t, int32_t>>{{-5, -3}, {0, -3}, {5, -3}, {-5, 3}, {0, 3}, {5, 3}}));
  // The shots fall straight: every one still at its muzzle's x.
  for (EnemyBullet* b : bullets()) {
    EXPECT_EQ(b->vx, 0);
    EXPECT_TRUE(b->x == 155 || b->x == 160 || b->x == 165) << b->x;
  }
  turret->hit(100);
  EXPECT_EQ(listed<Medal5000>().size(), 1U);
  EXPECT_TRUE(listed<SixPointTurret>().empty());
  dropBullets();
}

// It leaves by the area's usual bounds: below 220, as its stage-6 build does, and also past the
// sides, which only the stage-6 build ignores.
TEST_F(Stage5BuildTest, TheSixPointTurretLeavesByTheUsualBounds) {
  const struct {
    int32_t x, y;
    bool stays;
  } cases[] = {{160, 219, true}, {160, 220, false}, {340, 100, true}, {341, 100, false}};
  for (const auto& c : cases) {
    spawn<SixPointTurret>(c.x, c.y);
    objectList.runFrame();
    EXPECT_EQ(listed<SixPointTurret>().size(), c.stays ? 1U : 0U) << c.x << ", " << c.y;
    emptyTargetTable();
  }
}

}  // namespace
