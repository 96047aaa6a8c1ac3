// Stage 2's gunship, pod launcher and mine layer, with their pods and mines.
#include <algorithm>
#include <typeinfo>

#include "enemies/enemy_rules.h"
#include "enemies/gunship.h"
#include "frames/stage2ground.h"
#include "sortie2/droppers.h"
#include "tests/unit/enemy_test_support.h"

namespace {

using HeavyEnemyTest = ObjectCoreTest;

// How many objects of each class are listed: {shrapnel, chunks, rising sparks, drift sparks,
// particles}.
std::vector<size_t> smallEffects() {
  return {listed<Shrapnel>().size(), listed<DebrisChunk>().size(), listed<WobbleSpark>().size(),
          listed<DriftSpark>().size(), listed<Particle>().size()};
}

TEST_F(HeavyEnemyTest, AGunshipComesDownPatrolsAndGoesDownAgain) {
  Gunship* g = spawn<Gunship>(160, -20);
  EXPECT_EQ(slotOf(g) >= 200, true);
  for (int32_t frame = 0; frame < 30; ++frame) objectList.runFrame();
  EXPECT_EQ(g->y, 40);
  EXPECT_EQ(g->x, 160);
  // Patrolling: a new sideways step every 21 frames, no vertical motion.
  std::vector<int32_t> turns;
  for (int32_t frame = 31; frame <= 249; ++frame) {
    g->bursting = 0;  // no bullets in this test
    const int32_t x = g->x;
    objectList.runFrame();
    if (g->turnCountdown == 20) turns.push_back(frame);
    EXPECT_EQ(std::abs(g->x - x), 1);
    EXPECT_EQ(g->y, 40);
    g->x = 160;
  }
  for (size_t i = 1; i < turns.size(); ++i) EXPECT_EQ(turns[i] - turns[i - 1], 21);
  EXPECT_EQ(turns.front(), 31);
  objectList.runFrame();
  EXPECT_EQ(g->y, 42);
}

TEST_F(HeavyEnemyTest, ABurstIsTwoVolleysTenFramesApart) {
  Gunship* g = spawn<Gunship>(160, 60);
  g->age = 100;
  g->bursting = 1;
  std::vector<int32_t> volleyFrames;
  for (int32_t frame = 1; frame <= 40; ++frame) {
    g->setPosition(160, 60);
    const size_t before = bullets().size();
    objectList.runFrame();
    if (bullets().size() > before) {
      volleyFrames.push_back(frame);
      EXPECT_EQ(bullets().size() - before, 3U);
    }
    if (frame == 10) {
      // The twin beam rests where the gunship is; the side bullets fly (3, 3) and (−3, 3).
      std::vector<std::pair<int32_t, int32_t>> velocities;
      for (EnemyBullet* b : bullets()) {
        velocities.emplace_back(b->vx, b->vy);
        if (b->animation == enemyArt.gunship.twinBeam) {
          EXPECT_EQ(b->x, g->x);
        } else {
          EXPECT_EQ(b->animation, enemyArt.gunship.sideBullet);
        }
      }
      std::sort(velocities.begin(), velocities.end());
      EXPECT_EQ(velocities, (std::vector<std::pair<int32_t, int32_t>>{{-3, 3}, {0, 0}, {3, 3}}));
    }
    if (frame == 20) {
      EXPECT_EQ(g->bursting, 0);
    }
    if (frame >= 20) g->bursting = 0;
  }
  EXPECT_EQ(volleyFrames, (std::vector<int32_t>{10, 20}));
}

TEST_F(HeavyEnemyTest, RammingAGunshipOnlyFlashesIt) {
  player1 = shipAt(1, 160, 60);
  Gunship* g = spawn<Gunship>(160, 60);
  g->age = 100;
  for (int32_t touch = 1; touch <= 4; ++touch) {
    g->setPosition(160, 60);
    g->bursting = 0;
    objectList.runFrame();
    EXPECT_TRUE(tookTouch(player1));
    EXPECT_EQ(g->hitPoints, 500 - 100 * touch);
    EXPECT_EQ(g->step, 1);
    EXPECT_EQ(g->wrecked, 0);
  }
}

// The draws of a burning frame before its one chance in 20: x and y of its flame, then the
// chunk's four, the particle's three and the drift spark's three.
void flameDraws() {
  for (int32_t i = 0; i < 12; ++i) dosRand();
}

// Frames of wreck before its end, then the end: the great blast's flicker phase, its three
// scattered blasts (x and y each), and the item.
void scriptWreck(int32_t burningFrames, int32_t item) {
  scriptRandom([&] {
    for (int32_t frame = 0; frame < burningFrames; ++frame) {
      flameDraws();
      if (dosRand() % 20 == 0) return false;
    }
    flameDraws();
    if (dosRand() % 20 != 0) return false;
    for (int32_t i = 0; i < 7; ++i) dosRand();
    return dosRand() % 10 == item;
  });
}

TEST_F(HeavyEnemyTest, AWreckBurnsSinkingAndEndsInAPowerUp) {
  const std::type_info* items[10] = {
      &typeid(WeaponItem),  &typeid(WeaponItem), &typeid(WeaponItem), &typeid(WeaponItem), &typeid(MissileItem),
      &typeid(MissileItem), &typeid(HomingItem), &typeid(HomingItem), &typeid(BombItem),   &typeid(ShieldItem)};
  for (int32_t item = 0; item < 10; ++item) {
    Gunship* g = spawn<Gunship>(160, 60);
    g->age = 100;
    g->hit(500);
    EXPECT_EQ(smallEffects(), (std::vector<size_t>{1, 5, 10, 0, 0}));
    const std::vector<ExplosionA*> blasts = listed<ExplosionA>();
    ASSERT_EQ(blasts.size(), 1U);
    EXPECT_EQ(blasts[0]->vy, 2);
    EXPECT_FALSE(inTable(g));
    EXPECT_GE(slotOf(g), 0);
    dropEffects();
    scriptWreck(2, item);
    for (int32_t frame = 1; frame <= 2; ++frame) {
      pc::clearSoundStarts();
      objectList.runFrame();
      EXPECT_EQ(g->y, 60 + 2 * frame);
      EXPECT_TRUE(heard({{18, 5}}));
      EXPECT_EQ(smallEffects(), (std::vector<size_t>{0, 1, 0, 1, 1}));
      const std::vector<ExplosionE*> flames = listed<ExplosionE>();
      ASSERT_EQ(flames.size(), 1U);
      EXPECT_LE(std::abs(flames[0]->x - 160), 15);
      EXPECT_EQ(listed<Explosion>().size(), 1U);
      dropEffects();
    }
    objectList.runFrame();
    EXPECT_TRUE(listed<Gunship>().empty()) << item;
    // The last flame, then the end: a great blast and three small ones, and the item.
    EXPECT_EQ(smallEffects(), (std::vector<size_t>{0, 1, 0, 1, 1}));
    EXPECT_EQ(listed<ExplosionE>().size(), 1U);
    EXPECT_EQ(listed<ExplosionA>().size(), 1U);
    EXPECT_EQ(listed<ExplosionD>().size(), 3U);
    const std::vector<PowerUp*> drops = listed<PowerUp>();
    ASSERT_EQ(drops.size(), 1U) << item;
    EXPECT_TRUE(typeid(*drops[0]) == *items[item]) << item << ": " << typeid(*drops[0]).name();
    dropEffects();
  }
}

TEST_F(HeavyEnemyTest, AWreckBelowTheAreaEndsAtOnce) {
  Gunship* g = spawn<Gunship>(160, 216);
  g->hit(500);
  // Whatever the generator says, it has sunk past 220 and ends there.
  scriptRandom([] {
    flameDraws();
    return dosRand() % 20 != 0;
  });
  objectList.runFrame();  // 218, burning on
  scriptRandom([] {
    flameDraws();
    return dosRand() % 20 != 0;
  });
  objectList.runFrame();  // 220
  EXPECT_EQ(listed<Gunship>().size(), 1U);
  objectList.runFrame();  // 222: gone
  EXPECT_TRUE(listed<Gunship>().empty());
}

TEST_F(HeavyEnemyTest, APodLauncherStopsOpensReleasesTwoPodsAndFalls) {
  scriptRandom([] { return dosRand() % 10 == 0; });  // stop height 50
  PodLauncher* p = spawn<PodLauncher>(160, 40);
  EXPECT_EQ(p->stopHeight, 50);
  std::vector<int32_t> ys, steps;
  pc::clearSoundStarts();
  for (int32_t frame = 0; frame < 12; ++frame) {
    objectList.runFrame();
    ys.push_back(p->y);
    steps.push_back(p->step);
  }
  EXPECT_EQ(ys, (std::vector<int32_t>{42, 44, 46, 48, 50, 50, 50, 50, 55, 65, 75, 85}));
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 5, 6}));
  EXPECT_TRUE(heard({{24, 6}}));
  const auto pods = listed<Pod>();
  ASSERT_EQ(pods.size(), 2U);
  // A pod moves 10 pixels a frame to its side.
  EXPECT_EQ(pods[0]->x + pods[1]->x, 320);
  EXPECT_EQ(std::abs(pods[0]->x - 160) % 10, 0);
  // Shot after the release, it drops its medal where it died, under the enemies.
  dropEffects();
  const int32_t x = p->x, y = p->y;
  p->hit(20);
  EXPECT_TRUE(listed<PodLauncher>().empty());
  EXPECT_EQ(listed<DebrisChunk>().size(), 5U);
  const std::vector<ExplosionA*> blasts = listed<ExplosionA>();
  ASSERT_EQ(blasts.size(), 1U);
  EXPECT_EQ(blasts[0]->vy, 6);
  const std::vector<Medal5000*> medals = listed<Medal5000>();
  ASSERT_EQ(medals.size(), 1U);
  EXPECT_EQ(medals[0]->x, x);
  EXPECT_EQ(medals[0]->y, y);
  // Under the enemies: the first slot free from 350, after its five chunks.
  EXPECT_EQ(slotOf(medals[0]), 355);
}

TEST_F(HeavyEnemyTest, APodLauncherShotBeforeItOpensReleasesNothing) {
  scriptRandom([] { return dosRand() % 10 == 0; });
  PodLauncher* p = spawn<PodLauncher>(160, 40);
  for (int32_t frame = 0; frame < 6; ++frame) objectList.runFrame();
  EXPECT_EQ(p->step, 2);
  p->hit(20);
  for (int32_t frame = 0; frame < 4; ++frame) objectList.runFrame();
  EXPECT_TRUE(listed<Pod>().empty());
}

TEST_F(HeavyEnemyTest, PodsAndMinesAreMadeOnlyInsideTheWindow) {
  const struct {
    int32_t x, y;
    bool made;
  } cases[] = {{31, 100, false}, {32, 100, true}, {288, 100, true}, {289, 100, false},
               {100, 7, false},  {100, 8, true},  {100, 180, true}, {100, 181, false}};
  for (const auto& c : cases) {
    Pod* pod = spawn<Pod>(c.x, c.y, 0);
    Mine* mine = spawn<Mine>(c.x, c.y);
    EXPECT_EQ(pod != nullptr, c.made) << c.x << ", " << c.y;
    EXPECT_EQ(mine != nullptr, c.made) << c.x << ", " << c.y;
    if (pod) removeEnemy(pod);
    if (mine) removeEnemy(mine);
  }
  // A full table takes neither, and nothing is left behind.
  fillTargetTable();
  EXPECT_EQ(spawn<Pod>(100, 100, 1), nullptr);
  EXPECT_EQ(spawn<Mine>(100, 100), nullptr);
}

TEST_F(HeavyEnemyTest, AMineThatTouchesAShipHurtsItAndVanishes) {
  player1 = shipAt(1, 100, 105);
  spawn<Mine>(100, 100);
  objectList.runFrame();
  EXPECT_TRUE(tookTouch(player1));
  EXPECT_TRUE(listed<Mine>().empty());
}

class MineLayerTest : public HeavyEnemyTest {
 protected:
  // Runs a frame; mines the layer dropped in it are counted and taken away at once.
  void frame() {
    objectList.runFrame();
    for (Mine* m : listed<Mine>()) {
      ++mines;
      removeEnemy(m);
    }
  }
  int32_t mines = 0;
};

TEST_F(MineLayerTest, ItBecomesATargetOnlyOnceSurfaced) {
  MineLayer* m = spawn<MineLayer>(100, 40);
  EXPECT_GE(slotOf(m), 220);
  m->setAnimStep(1);
  for (int32_t f = 0; f < 60; ++f) {
    frame();
    const bool now = m->step > 9 || (m->step == 9 && m->stepTicks >= 1);
    EXPECT_EQ(inTable(m), now) << "step " << m->step << " tick " << m->stepTicks;
    if (now) {
      EXPECT_GE(slotOf(m), 200);
    }
  }
}

TEST_F(MineLayerTest, ItDropsSevenMinesUnlessTheDropPointLeavesTheWindow) {
  const struct {
    int32_t leaveOnFrame;  // 0: never
    int32_t mines;
  } cases[] = {{0, 7}, {20, 3}, {1, 0}};
  for (const auto& c : cases) {
    MineLayer* m = spawn<MineLayer>(100, 60);
    m->setAnimStep(13);
    m->stepTicks = -1;  // the next animate enters tick 0
    mines = 0;
    for (int32_t f = 1; f <= 51; ++f) {
      if (c.leaveOnFrame && f >= c.leaveOnFrame) m->x = cameraX + 257;
      frame();
    }
    EXPECT_EQ(mines, c.mines) << c.leaveOnFrame;
    objectList.remove(m);
    delete m;
  }
}

TEST_F(MineLayerTest, ALayerWithNoTableSlotLeavesAndHitsNoOne) {
  fillTargetTable();
  player1 = shipAt(1, 100, 60);
  MineLayer* m = spawn<MineLayer>(100, 60);
  m->setAnimStep(9);
  frame();  // tick 1: it cannot register
  EXPECT_TRUE(listed<MineLayer>().empty());
  EXPECT_FALSE(tookTouch(player1));
}

TEST_F(MineLayerTest, ItLeavesTheAreaInEveryStep) {
  // Submerged, surfacing, and on the surfaced step's first frame (not yet a target): it leaves
  // the list only; later it leaves the table and the list.
  const struct {
    int32_t step, ticks, x, y;
  } cases[] = {{0, 0, 100, 220}, {0, 0, 400, 100}, {5, 0, 100, 221}, {8, 5, 100, 240}, {13, 0, 100, 240}};
  for (const auto& c : cases) {
    MineLayer* m = spawn<MineLayer>(c.x, c.y);
    m->setAnimStep(c.step);
    m->stepTicks = c.ticks;
    if (c.step > 9) {
      objectList.remove(m);
      ASSERT_NE(targetTable.add(m), 0);
      m->registered = true;
    }
    frame();
    EXPECT_TRUE(objectList.empty()) << c.step;
    EXPECT_FALSE(inTable(m)) << c.step;
  }
}

TEST_F(MineLayerTest, ShotDownItDropsItsMedalWhereItDied) {
  MineLayer* m = spawn<MineLayer>(100, 60);
  m->setAnimStep(8);
  m->stepTicks = 5;
  frame();
  frame();
  ASSERT_TRUE(inTable(m));
  m->hit(100);
  EXPECT_EQ(m->frame, &frames::stage2ground::mineLayerHit);
  frame();
  frame();
  EXPECT_EQ(m->frame, &frames::stage2ground::mineLayerUp);
  dropEffects();
  const int32_t x = m->x, y = m->y;
  m->hit(200);
  EXPECT_TRUE(listed<MineLayer>().empty());
  EXPECT_FALSE(inTable(m));
  EXPECT_EQ(listed<DebrisChunk>().size(), 10U);
  const std::vector<ExplosionA*> blasts = listed<ExplosionA>();
  ASSERT_EQ(blasts.size(), 1U);
  EXPECT_EQ(blasts[0]->vy, -1);
  const std::vector<Medal10000*> medals = listed<Medal10000>();
  ASSERT_EQ(medals.size(), 1U);
  EXPECT_EQ(medals[0]->x, x);
  EXPECT_EQ(medals[0]->y, y);
  EXPECT_EQ(slotOf(medals[0]), 360);  // after its ten chunks
}

}  // namespace
