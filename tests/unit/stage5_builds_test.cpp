// The shared enemies in their stage-5 builds beside their other builds, and the shadow each
// stage-5 enemy, shot and boss part is made with.
#include "enemies/burst_shooter.h"
#include "enemies/ground_turret.h"
#include "enemies/gunner.h"
#include "enemies/six_point_turret.h"
#include "enemies/tracking_diver.h"
#include "engine/tile_map.h"
#include "frames/stage5air.h"
#include "frames/stage5bossparts.h"
#include "sortie5/stage5_spawner.h"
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
  Gunship* gunship = spawn<Gunship>(200, 50);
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
      {"a diving BurstShooter", spawn<BurstShooter>(100, 50, 0), true},
      {"a rising BurstShooter", spawn<BurstShooter>(100, 200, 1), true},
      {"Gunship", gunship, true},
      {"its glow", &gunship->glow, false},
      {"the burst shot", EnemyBullet::spawnResting(100, 50, enemyArt.burstShooter.shot), false},
      {"the gunship's volley", EnemyBullet::spawnResting(100, 50, enemyArt.gunship.volley), false},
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

// The flyers stage 5 shares with stage 6 keep their shadow only where the profile says so: with
// the switch off, a list that gives every object a shadow still makes them without one.
TEST_F(Stage5BuildTest, TheSharedFlyersKeepTheirShadowsOnlyByTheirSwitch) {
  for (const bool keep : {true, false}) {
    StageBuild p = kStage5;
    p.enemies.flyersKeepShadows = keep;
    installStageBuild(p);
    BurstShooter* b = spawn<BurstShooter>(100, 50, 0);
    Gunship* s = spawn<Gunship>(200, 50);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(b->castsShadow(), keep);
    EXPECT_EQ(s->castsShadow(), keep);
    EXPECT_FALSE(s->glow.castsShadow());
    emptyTargetTable();
  }
}

// A type-4 record makes a rising burst shooter at y 220, on the area's edge: it is not removed,
// rises into the view and fires its three shots at 40, 45 and 50.
TEST_F(Stage5BuildTest, ARisingBurstShooterFromTheScriptStaysAndFiresAtFortyFortyFiveAndFifty) {
  spawnStage5Object({4, 160, 1000});
  ASSERT_EQ(listed<BurstShooter>().size(), 1U);
  BurstShooter* b = listed<BurstShooter>()[0];
  std::set<uint64_t> seen;
  std::vector<int32_t> fired;
  for (int32_t frame = 1; frame <= 55; ++frame) {
    objectList.runFrame();
    ASSERT_EQ(listed<BurstShooter>().size(), 1U) << frame;
    if (newBullets(seen) > 0) fired.push_back(frame);
  }
  EXPECT_LT(b->y, kStage5RisingSpawnY);
  EXPECT_EQ(fired, (std::vector<int32_t>{40, 45, 50}));
  dropBullets();
}

// A type-12 record makes stage 6's glowing gunship over a shadow of its own: the glow is listed
// only on patrol, the volley rests below its guns, and shot down it stays where it died.
TEST_F(Stage5BuildTest, TheScriptsGunshipIsTheGlowingHullCastingItsShadow) {
  spawnStage5Object({12, 160, 1000});
  ASSERT_EQ(listed<Gunship>().size(), 1U);
  Gunship* s = listed<Gunship>()[0];
  EXPECT_EQ(s->hitPoints, 500);
  EXPECT_TRUE(s->castsShadow());
  for (int32_t frame = 1; frame <= 40; ++frame) {
    s->bursting = 0;
    objectList.runFrame();
    EXPECT_EQ(slotOf(&s->glow) >= 0, s->age >= 31) << frame;
  }
  s->bursting = 1;
  s->volleyTimer = 9;
  objectList.runFrame();
  std::vector<std::pair<int32_t, int32_t>> at;
  for (EnemyBullet* b : bullets()) {
    at.emplace_back(b->x - s->x, b->y - s->y);
    EXPECT_EQ(b->animation, enemyArt.gunship.volley);
  }
  std::sort(at.begin(), at.end());
  EXPECT_EQ(at, (std::vector<std::pair<int32_t, int32_t>>{{-13, 10}, {13, 10}}));
  dropBullets();
  s->hit(500);
  EXPECT_EQ(slotOf(&s->glow), -1);
  EXPECT_EQ(listed<DebrisChunk>().size(), 10U);
  EXPECT_TRUE(s->castsShadow()) << "the wreck's hull still casts its shadow";
  const int32_t x = s->x, y = s->y;
  scriptRandom([] {
    dosRand();
    dosRand();
    return dosRand() % 20 != 0;
  });
  objectList.runFrame();
  EXPECT_EQ(s->x, x);
  EXPECT_EQ(s->y, y);
  objectList.remove(s);
  delete s;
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

// The rider leaves the list before its medal comes: with every other slot from 300 up taken, the
// medal takes the turret's own. (The ground-fixed build makes its medal first and finds none.)
TEST_F(Stage5BuildTest, TheSixPointTurretLeavesBeforeItsMedalComes) {
  for (int32_t slot = 300; slot < kObjectSlots; ++slot)
    if (slot != 350) objectList.slots[slot] = new Probe(-500, -500);
  SixPointTurret* turret = spawn<SixPointTurret>(160, 20);
  ASSERT_NE(turret, nullptr);
  ASSERT_EQ(slotOf(turret), 350);
  turret->hit(100);
  EXPECT_TRUE(listed<SixPointTurret>().empty());
  const std::vector<Medal5000*> medals = listed<Medal5000>();
  ASSERT_EQ(medals.size(), 1U);
  EXPECT_EQ(slotOf(medals[0]), 350);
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
