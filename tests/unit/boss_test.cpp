// Stage 2's boss: the core's flight, how its hits reach the parts, the parts' attacks, its death,
// and the registry that keeps the core and its parts together.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "effects/explosions.h"
#include "effects/small_effects.h"
#include "engine/stage_flow.h"
#include "sortie2/boss_core.h"
#include "sortie2/boss_parts.h"
#include "tests/unit/object_core_support.h"

namespace {

// Each test starts with no boss and the stage not cleared; parts that never found a list slot
// live only in the registry, and are deleted with the rest.
class BossTest : public ObjectCoreTest {
 protected:
  void SetUp() override {
    ObjectCoreTest::SetUp();
    resetBossRegistry();
    stageCleared = 0;
  }
  void TearDown() override {
    std::set<GameObject*> unlisted;
    auto note = [&](GameObject* part) {
      if (part != nullptr && slotOf(part) < 0) unlisted.insert(part);
    };
    for (auto* p : bossTurrets) note(p);
    for (auto* p : bossGuns) note(p);
    for (auto* p : bossCannons) note(p);
    note(bossEye);
    resetBossRegistry();
    stageCleared = 0;
    ObjectCoreTest::TearDown();
    for (GameObject* part : unlisted) delete part;
  }

  static void run(int32_t frames) {
    for (int32_t n = 0; n < frames; ++n) objectList.runFrame();
  }
  // Fills the target table, leaving `free` entries.
  static void fillTable(int32_t free) {
    int32_t used = 0;
    for (Target* t : targetTable.slots) used += t != nullptr;
    for (int32_t n = used; n < kTargetSlots - free; ++n) ASSERT_NE(targetTable.add(new Dummy(-500, -500)), 0);
  }
  // The listed objects of type T made since `GameObject::nextSerial()` gave `mark`: what a hit
  // has just made.
  template <class T>
  static std::vector<T*> madeSince(uint64_t mark) {
    std::vector<T*> made;
    for (GameObject* o : objectList.slots)
      if (auto* t = dynamic_cast<T*>(o); t != nullptr && o->serial >= mark) made.push_back(t);
    return made;
  }
  static int32_t spiralShots() {
    int32_t n = 0;
    for (GameObject* o : objectList.slots) n += dynamic_cast<SpiralShot*>(o) != nullptr;
    return n;
  }
};

TEST_F(BossTest, TheCoreComesDownToItsPostAndWeavesBetweenTheSides) {
  BossCore* core = spawn<BossCore>(160, -40);
  ASSERT_NE(core, nullptr);
  run(70);
  EXPECT_EQ(core->x, 160);
  EXPECT_EQ(core->y, 30);
  // Its parts came down with it.
  EXPECT_EQ(bossEye->y, 22);
  EXPECT_EQ(bossCannons[1]->x, 197);
  // The first four turns: out to the right and up, down again at the middle, up at the left,
  // down at the middle; the middle is reached a pixel higher each time.
  struct Turn {
    int32_t x, y, headingX, headingY;
    bool operator==(const Turn&) const = default;
  };
  std::vector<Turn> turns;
  Turn last{core->x, core->y, core->headingX, core->headingY};
  while (turns.size() < 4) {
    objectList.runFrame();
    if (core->headingX != last.headingX || core->headingY != last.headingY)
      turns.push_back({core->x, core->y, core->headingX, core->headingY});
    last = {core->x, core->y, core->headingX, core->headingY};
  }
  // Each turn is taken before that frame's step.
  EXPECT_EQ(turns, (std::vector<Turn>{{221, 60, -1, -1}, {160, 29, -1, 1}, {99, 59, 1, -1}, {160, 28, 1, 1}}));
}

TEST_F(BossTest, TheWeaveNeverTakesTheCoreAboveItsTopSoThePartsStayOn) {
  BossCore* core = spawn<BossCore>(160, -40);
  // The core's own updates only: the weave as it would run for half an hour of play.
  int32_t firstHeld = -1;
  for (int32_t frame = 0; frame < 70 + 50000; ++frame) {
    const int32_t y = core->y;
    const bool climbing = core->descentCounter == 70 && (core->frameCounter + 1) % 10 == 0 && core->headingY < 0;
    core->update();
    if (climbing && core->y == y && firstHeld < 0) firstHeld = core->frameCounter;
    if (core->descentCounter == 70) {
      ASSERT_GE(core->y, 16) << frame;
    }
  }
  // Held for the first time only in patrol frame 9,150: no fight that short sees a change.
  EXPECT_EQ(firstHeld, 9150);
  EXPECT_EQ(bossArms[0]->x - core->x, -67);
  EXPECT_EQ(bossArms[0]->y - core->y, -4);
  EXPECT_EQ(bossArmCount, 2);
}

TEST_F(BossTest, AnArmThatLeavesTheAreaIsNoLongerCarriedOrHit) {
  BossCore* core = spawn<BossCore>(160, 60);
  BossArm* right = bossArms[1];
  bossArms[0]->setPosition(40, -60);
  objectList.runFrame();
  EXPECT_EQ(bossArms[0], nullptr);
  EXPECT_EQ(bossArmAlive[0], 0);
  EXPECT_EQ(bossArmCount, 1);
  // Guns gone, every hit goes to the one arm left.
  for (BossGun* g : bossGuns) g->hit(3000);
  ASSERT_EQ(bossGunCount, 0);
  core->hit(100);
  EXPECT_EQ(right->hitPoints, 2900);
  run(20);  // the core moves, and no freed arm with it
}

TEST_F(BossTest, HitsOnTheCoreGoToGunsArmsTurretsCannonsThenTheCoreAndEye) {
  BossCore* core = spawn<BossCore>(160, 60);
  struct Counts {
    int32_t guns, arms, turrets, cannons, eye, core;
    bool operator==(const Counts&) const = default;
  };
  auto counts = [&] {
    return Counts{bossGunCount, bossArmCount, bossTurretCount, bossCannonCount, bossEyeAlive, core->hitPoints};
  };
  // 3000 a hit: a gun each; an arm breaks, then goes; a turret each; a cannon cracks, then goes.
  const Counts expected[] = {{3, 2, 6, 2, 1, 1000}, {2, 2, 6, 2, 1, 1000}, {1, 2, 6, 2, 1, 1000}, {0, 2, 6, 2, 1, 1000},
                             {0, 2, 6, 2, 1, 1000}, {0, 2, 6, 2, 1, 1000}, {0, 1, 6, 2, 1, 1000}, {0, 0, 6, 2, 1, 1000},
                             {0, 0, 5, 2, 1, 1000}, {0, 0, 4, 2, 1, 1000}, {0, 0, 3, 2, 1, 1000}, {0, 0, 2, 2, 1, 1000},
                             {0, 0, 1, 2, 1, 1000}, {0, 0, 0, 2, 1, 1000}, {0, 0, 0, 2, 1, 1000}, {0, 0, 0, 2, 1, 1000},
                             {0, 0, 0, 1, 1, 1000}, {0, 0, 0, 0, 1, 1000}, {0, 0, 0, 0, 1, 700}};
  const int32_t damage[] = {3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000,
                            3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 300};
  for (size_t i = 0; i < std::size(expected); ++i) {
    core->hit(damage[i]);
    EXPECT_EQ(counts(), expected[i]) << "hit " << i;
    EXPECT_EQ(core->step, 1) << "the core flashes";
  }
  EXPECT_EQ(stageCleared, 0);
}

TEST_F(BossTest, AWholeArmIsOnlyBrokenByAHitHoweverHardTheNextEndsIt) {
  spawn<BossCore>(160, 60);
  BossArm* arm = bossArms[0];
  arm->hit(1000);
  EXPECT_EQ(arm->step, 1);
  EXPECT_EQ(arm->broken, 0);
  const uint64_t before = GameObject::nextSerial();
  arm->hit(100000);
  EXPECT_EQ(arm->broken, 1);
  EXPECT_EQ(arm->step, 2);
  EXPECT_EQ(bossArmAlive[0], 1);
  // Breaking throws off five chunks and one great blast, at the arm.
  EXPECT_EQ(madeSince<DebrisChunk>(before).size(), 5U);
  const std::vector<ExplosionA*> blasts = madeSince<ExplosionA>(before);
  ASSERT_EQ(blasts.size(), 1U);
  EXPECT_EQ(blasts[0]->x, arm->x);
  EXPECT_EQ(blasts[0]->y, arm->y);
  arm->hit(1);
  EXPECT_EQ(bossArms[0], nullptr);
  EXPECT_EQ(bossArmAlive[0], 0);
  EXPECT_EQ(bossArmCount, 1);
}

TEST_F(BossTest, CannonsCrackOneStageAHitAndTheThirdStartsTheVolleys) {
  spawn<BossCore>(160, 60);
  BossCannon* right = bossCannons[1];
  const struct {
    int32_t damage, stage, step, explosions;
  } hits[] = {{1000, 0, 0, 0},
              {3000, 1, 1, 1},  // 1000 left: still one stage only
              {1, 2, 2, 1},
              {1, 3, 3, 1},  // the third stage's glow, the right cannon's phase
              {900, 3, 3, 0}};
  for (const auto& h : hits) {
    const uint64_t before = GameObject::nextSerial();
    right->hit(h.damage);
    EXPECT_EQ(right->damageStage, h.stage) << right->hitPoints;
    EXPECT_EQ(right->step, h.step) << right->hitPoints;
    EXPECT_EQ(static_cast<int32_t>(madeSince<Explosion>(before).size()), h.explosions) << right->hitPoints;
    EXPECT_EQ(madeSince<Explosion>(before).size(), madeSince<ExplosionD>(before).size());
  }
  bossCannons[0]->hit(2500);
  bossCannons[0]->hit(1);
  bossCannons[0]->hit(1);
  EXPECT_EQ(bossCannons[0]->step, 6);
  right->hit(99);
  EXPECT_EQ(bossCannonCount, 1);
}

TEST_F(BossTest, AThirdStageCannonFiresFrom192To528AndASecondRestartsTheClock) {
  spawn<BossCore>(160, -40);
  run(70);
  BossCannon* right = bossCannons[1];
  for (int32_t d : {1250, 250, 1000}) right->hit(d);
  ASSERT_EQ(cannonCounter, 0);
  std::vector<int32_t> firedAt, angles;
  for (int32_t frame = 0; frame < 280; ++frame) {
    const int32_t clock = cannonCounter;
    pc::clearSoundStarts();
    const uint64_t before = GameObject::nextSerial();
    objectList.runFrame();
    for (SpiralShot* s : madeSince<SpiralShot>(before)) {
      firedAt.push_back(clock);
      angles.push_back(s->angle);
      bool sounded = false;
      for (const auto& start : pc::soundStarts()) sounded |= start.sample == &testSamples()[4] && start.voice == 6;
      EXPECT_TRUE(sounded);
    }
  }
  std::vector<int32_t> expected;
  for (int32_t c = 192; c <= 528; c += 16) expected.push_back(c);
  EXPECT_EQ(firedAt, expected);
  ASSERT_FALSE(angles.empty());
  EXPECT_EQ(angles[0], 360 - 192);
  EXPECT_EQ(angles[1], 360 - 208);
  EXPECT_LT(cannonCounter, 540);  // it went round
  // The left cannon's third stage restarts the shared clock: both are silent for 96 frames.
  for (GameObject*& o : objectList.slots)
    if (dynamic_cast<SpiralShot*>(o) != nullptr) {
      GameObject* shot = o;
      o = nullptr;
      delete shot;
    }
  for (int32_t d : {1250, 250, 1000}) bossCannons[0]->hit(d);
  int32_t frames = 0;
  while (spiralShots() == 0 && frames < 200) {
    objectList.runFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 97);  // 96 silent frames, then both fire
  EXPECT_EQ(spiralShots(), 2);
}

TEST_F(BossTest, ASpiralShotFliesStraightOutFromItsMuzzleAndOutlivesABomb) {
  const struct { int32_t angle, dx, dy; } cases[] = {{0, 0, 5}, {90, 5, 0}, {180, 0, -5}, {270, -5, 0}};
  for (const auto& c : cases) {
    SpiralShot* s = spawn<SpiralShot>(100, 100, c.angle);
    ASSERT_NE(s, nullptr);
    // Drawn before its first update: at the muzzle, not at an unset position.
    EXPECT_EQ(s->x, 100);
    EXPECT_EQ(s->y, 100);
    clearEnemyBullets();
    run(2);
    EXPECT_EQ(slotOf(s) >= 2, true);
    EXPECT_EQ(s->x, 100 + c.dx) << c.angle;
    EXPECT_EQ(s->y, 100 + c.dy) << c.angle;
    initObjectList();
    delete s;
  }
  // Out of the area it is gone; on a ship it hits that ship and is gone.
  player1 = touchableShip(1, &frames::objects::square, 100, 110);
  objectList.remove(player1);
  spawn<SpiralShot>(100, 100, 0);
  run(3);
  EXPECT_TRUE(tookTouch(player1));
  EXPECT_EQ(spiralShots(), 0);
}

TEST_F(BossTest, GunsOpenInPairsAndFireThreePairsEvery201And210Frames) {
  BossCore* core = spawn<BossCore>(160, -40);
  run(70);
  std::vector<int32_t> opened[4];
  std::vector<std::vector<int32_t>> leftVolleys;  // the sideways speeds of each frame's shots
  for (int32_t frame = 0; frame < 700; ++frame) {
    int32_t stepBefore[4];
    for (int32_t g = 0; g < 4; ++g) stepBefore[g] = bossGuns[g]->step;
    const uint64_t before = GameObject::nextSerial();
    objectList.runFrame();
    for (int32_t g = 0; g < 4; ++g)
      if (stepBefore[g] == 0 && bossGuns[g]->step == 1) opened[g].push_back(frame);
    std::vector<int32_t> volley;
    for (EnemyBullet* b : madeSince<EnemyBullet>(before))
      if (b->vy == 5 && b->x < core->x) volley.push_back(b->vx);
    std::sort(volley.begin(), volley.end());
    if (!volley.empty()) leftVolleys.push_back(volley);
  }
  for (int32_t g = 0; g < 4; ++g) {
    ASSERT_GE(opened[g].size(), 3U) << g;
    const int32_t period = g % 2 == 0 ? 201 : 210;
    EXPECT_EQ(opened[g][1] - opened[g][0], period) << g;
    EXPECT_EQ(opened[g][2] - opened[g][1], period) << g;
  }
  EXPECT_EQ(opened[0][0], opened[2][0]);
  EXPECT_EQ(opened[1][0] - opened[0][0], 70);
  // Three pairs an opening: the upper guns spread, the lower ones fire straight down.
  const std::vector<int32_t> upper{-2, 2}, lower{0, 0};
  ASSERT_GE(leftVolleys.size(), 6U);
  EXPECT_EQ(std::vector(leftVolleys.begin(), leftVolleys.begin() + 6),
            (std::vector<std::vector<int32_t>>{upper, upper, upper, lower, lower, lower}));
}

TEST_F(BossTest, GuardedTurretsFireOnlyWhenTheirArmCallsAndFreeOnesEvery100Frames) {
  spawn<BossCore>(160, -40);
  run(70);
  player1 = presentShip(1);
  player1->setPosition(160, 170);
  std::vector<int32_t> calledAt[6];
  for (int32_t frame = 0; frame < 760; ++frame) {
    int32_t burstingBefore[6];
    for (int32_t t = 0; t < 6; ++t) burstingBefore[t] = bossTurrets[t]->bursting;
    objectList.runFrame();
    for (int32_t t = 0; t < 6; ++t)
      if (bossTurrets[t]->bursting != 0 && burstingBefore[t] == 0)
        calledAt[t].push_back(bossArms[t < 3 ? 0 : 1]->frameCounter);
  }
  // Two swings of each arm: the counts of its three volleys, twice.
  for (int32_t t = 0; t < 6; ++t) {
    const int32_t at = 220 + 30 * (t % 3);
    EXPECT_EQ(calledAt[t], (std::vector<int32_t>{at, at})) << t;
  }
  // A burst: five bullets, one every other frame, aimed down toward the ship.
  EXPECT_GT(bossTurrets[0]->direction, 6);
  EXPECT_LT(bossTurrets[0]->direction, 18);
  // Without its arm a turret fires every 100 frames on its own.
  bossArms[0]->hit(3000);
  bossArms[0]->hit(1);
  BossTurret* free = bossTurrets[0];
  for (BossTurret* t : bossTurrets) {
    t->bursting = 0;
    t->counter = 50;
  }
  free->counter = 10;
  int32_t frames = 0;
  while (free->bursting == 0 && frames < 200) {
    objectList.runFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 90);
  int32_t shots = 0;
  for (int32_t frame = 0; frame < 10; ++frame) {
    const uint64_t before = GameObject::nextSerial();
    objectList.runFrame();
    for (EnemyBullet* b : madeSince<EnemyBullet>(before))
      if (b->vy != 5) shots += std::abs(b->x - free->x) <= 1 && std::abs(b->y - free->y) <= 1;
  }
  EXPECT_EQ(shots, 5);
}

TEST_F(BossTest, AimingWithoutAShipOrOnTheShipKeepsTheDirection) {
  spawn<BossCore>(160, 60);
  BossTurret& left = *bossTurrets[0];
  BossTurret& right = *bossTurrets[3];
  EXPECT_EQ(left.direction, 12);
  aimAtPlayer(left);
  EXPECT_EQ(left.direction, 12);
  EXPECT_EQ(left.bursting, 1);
  player1 = presentShip(1);
  player1->setPosition(left.x + 30, left.y);
  aimAtPlayer(left);
  EXPECT_EQ(left.direction, 6);
  player1->setPosition(left.x, left.y);
  aimAtPlayer(left);
  EXPECT_EQ(left.direction, 6);
  // The right side looks for player 2 first, the left for player 1.
  player2 = presentShip(2);
  player2->setPosition(right.x - 30, right.y);
  aimAtPlayer(right);
  EXPECT_EQ(right.direction, 18);
  player1->setPosition(left.x, left.y - 30);
  aimAtPlayer(left);
  EXPECT_EQ(left.direction, 0);
}

TEST_F(BossTest, TheCoresDeathClearsTheStageInOneFrameOfFortyExplosions) {
  BossCore* core = spawn<BossCore>(160, 60);
  for (BossGun* g : bossGuns) g->hit(3000);
  for (BossArm* a : bossArms) {
    a->hit(3000);
    a->hit(1);
  }
  for (BossTurret* t : bossTurrets) t->hit(2000);
  for (BossCannon* c : bossCannons) c->hit(5000);
  core->hit(999);
  const uint64_t before = GameObject::nextSerial();
  pc::clearSoundStarts();
  core->hit(1);
  EXPECT_EQ(stageCleared, 1);
  EXPECT_EQ(bossEyeAlive, 0);
  // Every blast stands still where it was made.
  for (Explosion* x : madeSince<Explosion>(before)) {
    EXPECT_EQ(x->vx, 0);
    EXPECT_EQ(x->vy, 0);
  }
  EXPECT_EQ(madeSince<ExplosionA>(before).size(), 10U);
  EXPECT_EQ(madeSince<ExplosionE>(before).size(), 20U);
  EXPECT_EQ(madeSince<ExplosionD>(before).size(), 11U);  // the eye's own, then ten
  EXPECT_EQ(madeSince<Explosion>(before).size(), 41U);
  // The eye's blast bangs, then each round: the great blast and the small one bang, and the
  // core's death sound follows on voice 4.
  std::vector<std::pair<int32_t, int32_t>> expected{{16, 5}};
  for (int32_t n = 0; n < 10; ++n) expected.insert(expected.end(), {{16, 5}, {16, 5}, {3, 4}});
  std::vector<std::pair<int32_t, int32_t>> sounds;
  for (const auto& start : pc::soundStarts())
    sounds.emplace_back(static_cast<int32_t>(start.sample - testSamples()), start.voice);
  EXPECT_EQ(sounds, expected);
  for (Target* t : targetTable.slots) EXPECT_EQ(t, nullptr);
}

TEST_F(BossTest, TheBossComesTheFrameAfterATableEntryFreesAndOnlyOnce) {
  fillTable(0);
  EXPECT_EQ(spawn<BossCore>(160, -40), nullptr);
  EXPECT_EQ(bossEye, nullptr);  // no part was built
  int32_t spawned = 0;
  bossStep(14499, 14500, spawned);
  bossStep(14500, 14500, spawned);
  EXPECT_EQ(spawned, 0);
  Target* freed = targetTable.slots[7];
  targetTable.remove(freed);
  delete freed;
  bossStep(14500, 14500, spawned);
  EXPECT_EQ(spawned, 1);
  bossStep(14500, 14500, spawned);
  bossStep(14501, 14500, spawned);
  int32_t cores = 0;
  for (GameObject* o : objectList.slots) cores += dynamic_cast<BossCore*>(o) != nullptr;
  EXPECT_EQ(cores, 1);
  // The core found the one entry; its arms found none and count as gone from the start, the
  // other parts count as alive and the core's hits still reach them.
  EXPECT_EQ(bossArmCount, 0);
  EXPECT_EQ(bossGunCount, 4);
  EXPECT_LT(slotOf(bossGuns[0]), 0);
}

TEST_F(BossTest, EachPartsIndexIsItsPlaceAndEveryCoreStartsTheRegistryAfresh) {
  // Room for the core and the left arm only: the right arm is missing, the left one stands guard.
  fillTable(2);
  spawn<BossCore>(160, 60);
  EXPECT_EQ(bossArmAlive[0], 1);
  EXPECT_EQ(bossArmAlive[1], 0);
  EXPECT_EQ(bossArms[0]->index, 0);
  EXPECT_EQ(bossArmCount, 1);
  // The turrets found no slot either; listed, the right ones fire on their own.
  objectList.addFrom(250, bossTurrets[0]);
  objectList.addFrom(250, bossTurrets[3]);
  run(100);
  EXPECT_EQ(bossTurrets[0]->bursting, 0);  // guarded
  EXPECT_EQ(bossTurrets[3]->bursting, 1);
  // A second core in the same run has a registry of its own size.
  BossArm* oldLeft = bossArms[0];
  std::set<GameObject*> old(std::begin(objectList.slots), std::end(objectList.slots));
  old.insert(std::begin(targetTable.slots), std::end(targetTable.slots));
  for (auto* p : bossTurrets) old.insert(p);
  for (auto* p : bossGuns) old.insert(p);
  for (auto* p : bossCannons) old.insert(p);
  old.insert(bossEye);
  old.erase(nullptr);
  initObjectList();
  initTargetTable();
  spawn<BossCore>(160, 60);
  EXPECT_EQ(bossArmCount, 2);
  EXPECT_EQ(bossTurretCount, 6);
  EXPECT_EQ(bossGunCount, 4);
  EXPECT_EQ(bossCannonCount, 2);
  EXPECT_EQ(bossArms[1]->index, 1);
  EXPECT_EQ(bossArms[1]->side, 0);
  // A part of the old core going does not touch the new registry.
  oldLeft->hit(3000);
  oldLeft->hit(1);
  old.erase(oldLeft);
  EXPECT_EQ(bossArmCount, 2);
  for (GameObject* o : old) delete o;
}

}  // namespace
