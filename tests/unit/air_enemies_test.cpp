// Stage 2's air enemies and the gunner, run through the object list frame by frame.
#include "sortie2/air_enemies.h"

#include "effects/explosions.h"
#include "effects/medals.h"
#include "effects/small_effects.h"
#include "enemies/gunner.h"
#include "sortie2/stage2_spawner.h"
#include "tests/unit/enemy_test_support.h"

namespace {

using AirEnemyTest = ObjectCoreTest;

// Sums the marks in enemyBulletSlots; the tests below read any rise in this count during a frame
// as a shot fired in that frame.
int32_t bulletCount() {
  int32_t n = 0;
  for (int32_t mark : enemyBulletSlots) n += mark;
  return n;
}

TEST_F(AirEnemyTest, DiversDriftTowardTheMiddleFromTheOuterThirds) {
  // Divers spawned left of x 90 step +1, those right of x 166 step −1, and the middle third, 90
  // through 166, steps 0. For example, a diver at 89 is at 90 after one frame.
  const struct { int32_t x, step; } cases[] = {{89, 1}, {90, 0}, {166, 0}, {167, -1}};
  for (const auto& c : cases) {
    Diver* d = spawn<Diver>(c.x, -20);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->sidewaysStep, c.step) << c.x;
    objectList.runFrame();
    EXPECT_EQ(d->x, c.x + c.step);
    // Spawned at y −20, the diver falls 4 in its one frame.
    EXPECT_EQ(d->y, -16);
    d->hit(30);
    // The diver is gone, leaving one ExplosionD moving with its drift.
    const std::vector<ExplosionD*> blasts = listed<ExplosionD>();
    ASSERT_EQ(blasts.size(), 1U);
    EXPECT_EQ(blasts[0]->vx, c.step);
    EXPECT_EQ(blasts[0]->vy, 4);
    // The test takes the blast out of the list and deletes it itself, so the list is empty once
    // all four cases have run.
    objectList.remove(blasts[0]);
    delete blasts[0];
  }
  EXPECT_TRUE(objectList.empty());
}

TEST_F(AirEnemyTest, EnemiesLeaveOnlyPastTheEdgesOfTheArea) {
  // A diver in the middle third moves (0, 4) before the test: y is given before that move.
  const struct {
    int32_t x, y;
    bool stays;
  } cases[] = {{-20, 0, true},   {-21, 0, false},   {340, 0, true},   {341, 0, false},
               {128, -54, true}, {128, -55, false}, {128, 216, true}, {128, 217, false}};
  for (const auto& c : cases) {
    Diver* d = spawn<Diver>(128, 0);
    d->setPosition(c.x, c.y);
    objectList.runFrame();
    EXPECT_EQ(!listed<Diver>().empty(), c.stays) << c.x << ", " << c.y;
    // Resetting both tables keeps one case's diver or target slot out of the next case. The test
    // deletes the diver itself only when it stayed listed.
    initObjectList();
    initTargetTable();
    if (c.stays) delete d;
  }
}

TEST_F(AirEnemyTest, ASurgingDiverDropsOneBeamACycleAndDoublesItsDrift) {
  SurgingDiver* s = spawn<SurgingDiver>(160, 40);
  s->setAnimStep(0);
  s->drift = -1;
  std::vector<int32_t> drifts;
  int32_t beams = 0;
  // 174 frames, or 3 × 58. Three beams in that time means one for every 58 frames.
  for (int32_t frame = 0; frame < 3 * 58; ++frame) {
    s->setPosition(160, 40);  // keep it on screen
    const int32_t before = bulletCount();
    objectList.runFrame();
    if (bulletCount() > before) {
      ++beams;
      // The drift is read in the frame the beam appears. Starting from −1, it goes −2, −4, −8,
      // doubling at each beam.
      drifts.push_back(s->drift);
    }
  }
  EXPECT_EQ(beams, 3);
  EXPECT_EQ(drifts, (std::vector<int32_t>{-2, -4, -8}));
}

TEST_F(AirEnemyTest, AGunnerFiresOnStepFiveAndOnlyHighUp) {
  Gunner* g = spawn<Gunner>(160, 120);
  g->setAnimation(enemyArt.gunner.attack);
  int32_t firedAt = -1;
  for (int32_t frame = 1; frame <= 20 && firedAt < 0; ++frame) {
    // Putting the gunner back at y 120 each frame keeps it where attacks can start.
    g->setPosition(160, 120);
    objectList.runFrame();
    if (bulletCount() > 0) {
      firedAt = frame;
      EXPECT_EQ(g->step, 5);
    }
  }
  EXPECT_EQ(firedAt, 9);  // steps of 2, 2, 2, 2 frames, then step 5
  // Low in the view no attack starts, however long it flies.
  g->setAnimation(enemyArt.gunner.idle);
  // At y 100 the idle gunner never switches to its attack in 400 frames, while at y 120 an attack
  // was under way.
  for (int32_t frame = 0; frame < 400; ++frame) {
    g->setPosition(160, 100);
    objectList.runFrame();
    ASSERT_TRUE(g->animation == enemyArt.gunner.idle) << frame;
  }
}

TEST_F(AirEnemyTest, AHitCancelsTheGunnersAttack) {
  Gunner* g = spawn<Gunner>(160, 120);
  g->setAnimation(enemyArt.gunner.attack);
  objectList.runFrame();
  // A light hit in the attack's second frame sets hitFlag. The 30 frames after it show no shot,
  // the flag cleared and the idle animation back.
  g->hit(10);
  EXPECT_EQ(g->hitFlag, 1);
  for (int32_t frame = 0; frame < 30; ++frame) {
    g->setPosition(160, 120);
    objectList.runFrame();
  }
  EXPECT_EQ(bulletCount(), 0);
  EXPECT_EQ(g->hitFlag, 0);
  EXPECT_TRUE(g->animation == enemyArt.gunner.idle);
  const int32_t atX = g->x, atY = g->y;
  // 40 more damage destroys it.
  g->hit(40);
  // Gone, leaving its wreckage, sparks, blast and a medal.
  EXPECT_TRUE(listed<Gunner>().empty());
  EXPECT_EQ(listed<DebrisChunk>().size(), 5U);
  EXPECT_EQ(listed<WobbleSpark>().size(), 5U);
  const std::vector<ExplosionA*> blasts = listed<ExplosionA>();
  ASSERT_EQ(blasts.size(), 1U);
  EXPECT_EQ(blasts[0]->vy, 2);
  const std::vector<Medal5000*> medals = listed<Medal5000>();
  ASSERT_EQ(medals.size(), 1U);
  EXPECT_EQ(medals[0]->x, atX);
  EXPECT_EQ(medals[0]->y, atY);
}

TEST_F(AirEnemyTest, ACarrierDescendsHoversAndLaunchesAFighterTenFramesLater) {
  Carrier* c = spawn<Carrier>(160, -20);
  // Coming down from y −20, it stops at 40 and is still there after 30 frames.
  for (int32_t frame = 0; frame < 30; ++frame) objectList.runFrame();
  EXPECT_EQ(c->y, 40);
  c->launching = 1;
  pc::clearSoundStarts();
  for (int32_t frame = 0; frame < 9; ++frame) {
    // Keeps launching set for as long as the launch timer runs, so the nine frames carry one
    // launch through.
    c->launching = c->launching || c->launchTimer > 0;
    objectList.runFrame();
  }
  EXPECT_TRUE(listed<Fighter>().empty());
  // The tenth frame is the one that makes the fighter.
  objectList.runFrame();
  ASSERT_EQ(listed<Fighter>().size(), 1U);
  EXPECT_EQ(listed<Fighter>()[0]->x, 160);
  // 40 + 6 = 46, and its own first frame moves it 1, the first step the fighter test below also
  // shows.
  EXPECT_EQ(listed<Fighter>()[0]->y, 46 + 1);  // made at y + 6, it runs in the frame it was made
  EXPECT_TRUE(heard({{24, 6}}));
  EXPECT_EQ(c->y, 40);
  // With the table full the launch still sounds.
  for (;;) {
    auto* d = new Dummy(-500, -500);
    if (!targetTable.add(d)) {
      delete d;
      break;
    }
  }
  c->launching = 1;
  c->launchTimer = 9;
  pc::clearSoundStarts();
  objectList.runFrame();
  EXPECT_TRUE(heard({{24, 6}}));
  // No second fighter can be made with the table full, yet the sound starts anyway.
  EXPECT_EQ(listed<Fighter>().size(), 1U);
}

TEST_F(AirEnemyTest, AShotDownCarrierSinksAsAHarmlessWreck) {
  Carrier* c = spawn<Carrier>(160, 100);
  c->age = 100;
  // At age 100, even 999 damage leaves one hit point, and the next single point wrecks it.
  c->hit(999);
  EXPECT_EQ(c->hitPoints, 1);
  c->hit(1);
  EXPECT_EQ(c->wrecked, 1);
  // The wreck is no longer anything shots or ships can find in the target table.
  for (Target* t : targetTable.slots) EXPECT_NE(t, c);
  player1 = shipAt(1, 160, 100);
  for (int32_t frame = 0; frame < 5; ++frame) objectList.runFrame();
  // It sinks 2 a frame, 10 over five frames, passing over a ship that takes no touch.
  EXPECT_EQ(c->y, 110);
  EXPECT_FALSE(tookTouch(player1));
  while (!objectList.empty()) objectList.runFrame();
}

TEST_F(AirEnemyTest, AFighterFallsEverFasterAndVeersNearFullSpeed) {
  Fighter* f = spawn<Fighter>(100, 0);
  // Once the fighter veers, this is the step each frame shows.
  f->sidewaysSpeed = 2;
  std::vector<int32_t> dy, dx;
  for (int32_t frame = 0; frame < 12; ++frame) {
    const int32_t x = f->x, y = f->y;
    objectList.runFrame();
    dx.push_back(f->x - x);
    dy.push_back(f->y - y);
  }
  // The frame shown at creation is the first of step 0's two.
  EXPECT_EQ(dy, (std::vector<int32_t>{1, 3, 3, 4, 5, 6, 7, 9, 12, 15, 15, 15}));
  // The sideways step of 2 appears in the ninth frame, the first one falling 12, and it stays
  // while the fall holds at 15.
  EXPECT_EQ(dx, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2}));
}

TEST_F(AirEnemyTest, ContactHitsPlayerOneFirstAndCostsTheEnemyOneHundred) {
  player1 = shipAt(1, 160, 100);
  player2 = shipAt(2, 160, 100);
  // The diver overlaps both ships, but only player one takes the touch, and the diver is spent by
  // it.
  spawn<Diver>(160, 96);
  objectList.runFrame();
  EXPECT_TRUE(tookTouch(player1));
  EXPECT_FALSE(tookTouch(player2));
  EXPECT_TRUE(listed<Diver>().empty());
  Carrier* c = spawn<Carrier>(160, 98);
  objectList.runFrame();
  EXPECT_TRUE(tookTouch(player1));
  // The carrier survives the contact with 900 hit points, one hundred gone.
  EXPECT_EQ(c->hitPoints, 900);
}

TEST_F(AirEnemyTest, TheSpawnerCreatesItsTypesAndPassesOverTheRest) {
  // Types this spawner has no object for are passed over without leaving anything in the list.
  for (int32_t type : {6, 11, 12, 40, -1}) spawnStage2Object({type, 100, 8100});
  EXPECT_TRUE(objectList.empty());
  // One record each for the five types it makes, one object per record.
  for (int32_t type : {0, 1, 3, 8, 9}) spawnStage2Object({type, 100, 8100});
  EXPECT_EQ(listed<Diver>().size() + listed<CenteringDiver>().size() + listed<SurgingDiver>().size() +
                listed<Carrier>().size() + listed<Gunner>().size(),
            5U);
  for (GameObject* o : objectList.slots)
    if (o) {
      // Whatever else the record holds, every object made here starts at y −20.
      EXPECT_EQ(o->y, -20);
    }
}

}  // namespace
