// Stage 6's final boss: its timeline, its side pods' aimed shots and ring orbs, its chase, its
// beam, its death, how it is made, and where its pods draw.
#include "tests/unit/stage6_boss_support.h"

namespace {

class FinalBossTest : public Stage6BossTest {
 protected:
  // A boss standing in the view at (160, 60), where its shots and orbs can be made.
  FinalBoss* bossInView() {
    FinalBoss* boss = spawn<FinalBoss>();
    if (boss != nullptr) boss->setPosition(160, 60);
    return boss;
  }
  static std::vector<EnemyBullet*> bulletsSince(uint64_t mark) {
    std::vector<EnemyBullet*> made;
    for (EnemyBullet* b : bullets())
      if (b->serial >= mark) made.push_back(b);
    return made;
  }
  static std::vector<RingOrb*> ringOrbsSince(uint64_t mark) {
    std::vector<RingOrb*> made;
    for (RingOrb* o : listed<RingOrb>())
      if (o->serial >= mark) made.push_back(o);
    return made;
  }
  static void dropRingOrbs() {
    for (RingOrb* orb : listed<RingOrb>()) orb->hit(1);
  }
  static bool beamListed() {
    if (slotOf(&bossBeam.head) >= 0) return true;
    for (const GameObject& segment : bossBeam.segments)
      if (slotOf(&segment) >= 0) return true;
    return false;
  }
  static bool wholeBeamListed() {
    if (slotOf(&bossBeam.head) < 0) return false;
    for (const GameObject& segment : bossBeam.segments)
      if (slotOf(&segment) < 0) return false;
    return true;
  }
};

// The pods wait 100 frames 200 pixels out, slide in for 100 frames and are armed at frame 200;
// the body then changes state only when the left pod has finished its cycle (frame 333), and
// arms both again in that frame.
TEST_F(FinalBossTest, EntryThenPartsAttackUntilTheLeftPodIsIdle) {
  FinalBoss* boss = spawn<FinalBoss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->x, 160);
  EXPECT_EQ(boss->y, -53);
  EXPECT_EQ(boss->hitPoints, 40000);
  EXPECT_EQ(boss->leftPart.x, -40);
  EXPECT_EQ(boss->rightPart.x, 360);
  // The pods are registered first, so they lie over the body.
  EXPECT_LT(slotOf(&boss->leftPart), slotOf(boss));
  EXPECT_LT(slotOf(&boss->rightPart), slotOf(boss));
  for (int32_t n = 1; n <= 200; ++n) {
    run(1);
    const int32_t spread = n <= 100 ? 200 : 200 - 2 * (n - 100);
    ASSERT_EQ(boss->spread, spread) << n;
    EXPECT_EQ(boss->leftPart.x, boss->x - spread);
    EXPECT_EQ(boss->rightPart.x, boss->x + spread);
    if (n < 200) {
      ASSERT_EQ(boss->state, FinalBoss::entry);
    }
  }
  EXPECT_EQ(boss->state, FinalBoss::partsAttack);
  EXPECT_EQ(boss->frameCount, 0);
  EXPECT_EQ(boss->leftPart.state, FinalBossLeftPart::armed);
  EXPECT_EQ(boss->rightPart.state, FinalBossRightPart::armed);
  int32_t n = 0;
  while (boss->state == FinalBoss::partsAttack && n < 1000) {
    n = boss->frameCount + 1;
    run(1);
  }
  EXPECT_EQ(n, 333);
  EXPECT_GE(boss->state, FinalBoss::chase);
  EXPECT_EQ(boss->leftPart.state, FinalBossLeftPart::armed);
  EXPECT_EQ(boss->rightPart.state, FinalBossRightPart::armed);
  EXPECT_EQ(finalBossX, boss->x);
}

// Eleven aimed shots, at counts 0, 5 … 50, from the muzzle at 27 to the pod's side and 30 below,
// moving one and a half times the direction's step, truncated toward zero.
TEST_F(FinalBossTest, PodsFireElevenAimedShots) {
  FinalBoss* boss = bossInView();
  ASSERT_NE(boss, nullptr);
  struct Case {
    int32_t direction, vx, vy;
  };
  for (const Case c : {Case{0, 0, -4}, Case{1, 1, -4}, Case{3, 4, -4}}) {
    SCOPED_TRACE(c.direction);
    for (Target* part : {static_cast<Target*>(&boss->leftPart), static_cast<Target*>(&boss->rightPart)}) {
      const int32_t side = part == &boss->leftPart ? -1 : 1;
      part->setPosition(160 + side * 60, 120);
      const int32_t gunX = part->x + side * 27, gunY = part->y + 30;
      player1 = shipAt(1, gunX + 20 * directionDx[c.direction], gunY + 20 * directionDy[c.direction]);
      ASSERT_EQ(aimDirection(gunX, gunY, player1->x, player1->y), c.direction);
      int32_t& state = side < 0 ? boss->leftPart.state : boss->rightPart.state;
      int32_t& count = side < 0 ? boss->leftPart.frameCount : boss->rightPart.frameCount;
      state = FinalBossLeftPart::armed;
      std::vector<int32_t> shotAt;
      while (state != FinalBossLeftPart::ringFire) {
        const uint64_t mark = GameObject::nextSerial();
        part->update();
        for (EnemyBullet* b : bulletsSince(mark)) {
          shotAt.push_back(count);
          EXPECT_EQ(b->x, gunX);
          EXPECT_EQ(b->y, gunY);
          EXPECT_EQ(b->vx, c.vx);
          EXPECT_EQ(b->vy, c.vy);
        }
        std::memset(enemyBulletSlots, 0, sizeof enemyBulletSlots);
        dropListed<EnemyBullet>();
      }
      EXPECT_EQ(shotAt, (std::vector<int32_t>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
      EXPECT_EQ(count, 0);
      state = FinalBossLeftPart::idle;
      delete player1;
      player1 = nullptr;
    }
  }
}

// A ship exactly on the muzzle gives no direction: the shot goes straight down.
TEST_F(FinalBossTest, ShipOnTheMuzzleIsShotStraightDown) {
  FinalBoss* boss = bossInView();
  ASSERT_NE(boss, nullptr);
  boss->leftPart.setPosition(100, 100);
  player1 = shipAt(1, 100 - 27, 130);
  boss->leftPart.state = FinalBossLeftPart::armed;
  boss->leftPart.update();
  const auto shots = bullets();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->vx, 0);
  EXPECT_EQ(shots[0]->vy, 4);
}

// After 100 quiet frames each pod throws 36 ring orbs, one every 5 frames from count 105 to 280,
// the throwing sound every frame from 101; the two streams turn in opposite senses. At 281 the
// pod is idle.
TEST_F(FinalBossTest, PodsThrowCounterTurningRings) {
  FinalBoss* boss = bossInView();
  ASSERT_NE(boss, nullptr);
  boss->leftPart.setPosition(100, 60);
  boss->rightPart.setPosition(220, 60);
  boss->leftPart.state = boss->rightPart.state = FinalBossLeftPart::ringFire;
  std::vector<int32_t> thrownAt;
  for (int32_t count = 1; count <= 281; ++count) {
    pc::clearSoundStarts();
    const uint64_t mark = GameObject::nextSerial();
    boss->leftPart.update();
    const auto left = ringOrbsSince(mark);
    const uint64_t rightMark = GameObject::nextSerial();
    boss->rightPart.update();
    const auto right = ringOrbsSince(rightMark);
    EXPECT_EQ(soundsOf({4}).size(), count > 100 && count <= 281 ? 2u : 0u) << count;
    ASSERT_EQ(left.size(), right.size());
    if (!left.empty()) {
      thrownAt.push_back(count);
      EXPECT_EQ(left[0]->originX, 100 - 62);
      EXPECT_EQ(left[0]->originY, 85);
      EXPECT_EQ(right[0]->originX, 220 + 62);
      const std::pair<int32_t, int32_t> angles{left[0]->angle, right[0]->angle};
      if (count == 105) {
        EXPECT_EQ(angles, std::make_pair(210, 150));
      }
      if (count == 180) {
        EXPECT_EQ(angles, std::make_pair(0, 0));
      }
      if (count == 280) {
        EXPECT_EQ(angles, std::make_pair(200, 160));
      }
    }
    dropRingOrbs();
    if (count <= 280) {
      ASSERT_EQ(boss->leftPart.state, FinalBossLeftPart::ringFire) << count;
    }
  }
  EXPECT_EQ(thrownAt.size(), 36u);
  EXPECT_EQ(thrownAt.front(), 105);
  EXPECT_EQ(thrownAt.back(), 280);
  EXPECT_EQ(boss->leftPart.state, FinalBossLeftPart::idle);
  EXPECT_EQ(boss->rightPart.state, FinalBossRightPart::idle);
}

// A shot that reaches a pod finds it first and is used up on it; the pod takes nothing and the
// body keeps its hit points.
TEST_F(FinalBossTest, ShotsOnAPodAreUsedUpHarmlessly) {
  FinalBoss* boss = bossInView();
  ASSERT_NE(boss, nullptr);
  boss->leftPart.setPosition(60, 60);
  Probe shot(60 - 30, 60);
  EXPECT_EQ(targetTable.findHit(shot), &boss->leftPart);
  boss->leftPart.hit(500);
  boss->rightPart.hit(500);
  EXPECT_EQ(boss->leftPart.hitPoints, 0);
  EXPECT_EQ(boss->rightPart.hitPoints, 0);
  EXPECT_EQ(boss->hitPoints, 40000);
}

// The chase of state 2 stops at x 100 and 220; that of state 4 follows its ship anywhere. With
// both ships present the body turns between them, the target drawn anew each frame.
TEST_F(FinalBossTest, ChaseKeepsItsLimitsOnlyInStateTwo) {
  struct Case {
    int32_t state, shipX, endX;
  };
  for (const Case c : {Case{FinalBoss::chase, 20, 100}, Case{FinalBoss::chase, 300, 220},
                       Case{FinalBoss::beamWhileChasing, 20, 20}, Case{FinalBoss::beamWhileChasing, 300, 300}}) {
    SCOPED_TRACE(testing::Message() << c.state << " toward " << c.shipX);
    FinalBoss* boss = bossInView();
    ASSERT_NE(boss, nullptr);
    boss->spread = 0;
    boss->state = c.state;
    player1 = shipAt(1, c.shipX, 170);
    for (int32_t n = 0; n < 180; ++n) {
      boss->frameCount = 0;  // no state change
      boss->leftPart.state = boss->rightPart.state = FinalBossLeftPart::ringFire;
      boss->update();
    }
    EXPECT_EQ(boss->x, c.endX);
    EXPECT_EQ(finalBossX, c.endX);
    targetTable.remove(&boss->leftPart);
    delete player1;
    player1 = nullptr;
    targetTable.remove(&boss->rightPart);
    removeEnemy(boss);
    dropRingOrbs();
  }
  FinalBoss* boss = bossInView();
  ASSERT_NE(boss, nullptr);
  boss->state = FinalBoss::chase;
  player1 = shipAt(1, 20, 170);
  player2 = shipAt(2, 300, 170);
  int32_t lefts = 0, rights = 0;
  for (int32_t n = 0; n < 100; ++n) {
    boss->frameCount = 0;
    const int32_t x = boss->x;
    boss->update();
    lefts += boss->x < x;
    rights += boss->x > x;
  }
  EXPECT_GT(lefts, 20);
  EXPECT_GT(rights, 20);
  EXPECT_EQ(lefts + rights, 100);
}

// The beam: fired once until it is spent; segment 0 grows 20 a frame to 240 or more; the width
// drops at ages 8, 12 … 48; the beam goes when segment 49 passes 220.
TEST_F(FinalBossTest, BeamGrowsNarrowsAndGoes) {
  finalBossX = 150;
  bossBeam.fire(150, 80);
  ASSERT_EQ(bossBeam.active, 1);
  ASSERT_TRUE(wholeBeamListed());
  EXPECT_EQ(bossBeam.width, 11);
  EXPECT_EQ(bossBeam.segments[0].y, 90);
  EXPECT_EQ(bossBeam.segments[49].y, 90);
  std::vector<int32_t> narrowedAt, growth;
  int32_t updates = 0;
  while (bossBeam.active == 1 && updates < 400) {
    const int32_t width = bossBeam.width;
    const int32_t lastY = bossBeam.segments[49].y;
    bossBeam.update();
    ++updates;
    if (updates == 1) {
      // A second fire while it is out changes nothing.
      bossBeam.fire(40, 40);
      EXPECT_EQ(bossBeam.head.x, 150);
      EXPECT_EQ(bossBeam.age, 1);
    }
    growth.push_back(bossBeam.segments[0].y);
    if (bossBeam.width < width) narrowedAt.push_back(bossBeam.age);
    if (bossBeam.active == 1) {
      EXPECT_LE(bossBeam.segments[49].y, 220);
      EXPECT_TRUE(wholeBeamListed());
    } else {
      EXPECT_GT(bossBeam.segments[49].y, 220);
      EXPECT_LE(lastY, 220);
    }
  }
  EXPECT_EQ(bossBeam.active, 0);
  EXPECT_FALSE(beamListed());
  EXPECT_EQ((std::vector<int32_t>(growth.begin(), growth.begin() + 9)),
            (std::vector<int32_t>{110, 130, 150, 170, 190, 210, 230, 250, 250}));
  EXPECT_EQ(narrowedAt, (std::vector<int32_t>{8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48}));
  EXPECT_EQ(bossBeam.width, 0);
  // Spent, it fires again.
  bossBeam.fire(150, 80);
  EXPECT_EQ(bossBeam.active, 1);
}

// A ship on any segment is hit and the beam carries on; the segments follow the boss sideways.
TEST_F(FinalBossTest, BeamHitsEveryShipItTouchesAndCarriesOn) {
  finalBossX = 160;
  bossBeam.fire(160, 20);
  for (int32_t n = 0; n < 7; ++n) bossBeam.update();
  ASSERT_EQ(bossBeam.active, 1);
  finalBossX = 170;
  bossBeam.update();
  for (int32_t k : {0, 4, 49}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(bossBeam.segments[k].x, 170);
    player1 = shipAt(1, 170, bossBeam.segments[k].y);
    bossBeam.update();
    EXPECT_TRUE(tookTouch(player1));
    EXPECT_EQ(bossBeam.active, 1);
    delete player1;
    player1 = nullptr;
  }
}

// The beam is listed whole or not at all: with fewer than 50 list slots free from 50 the
// segments fail, with 2-399 full the head fails; either way nothing stays listed, the beam is
// not out, and the next fire with room fires.
TEST_F(FinalBossTest, BeamThatCannotListItselfIsNotFired) {
  finalBossX = 160;
  struct Case {
    int32_t fullFrom, freeFrom, freeCount;
  };
  for (const Case c : {Case{50, 350, 49}, Case{2, 0, 0}}) {
    SCOPED_TRACE(c.fullFrom);
    fillSlots(c.fullFrom, 399);
    for (int32_t i = c.freeFrom; i < c.freeFrom + c.freeCount; ++i) freeSlot(i);
    const int32_t before = listedCount();
    bossBeam.fire(160, 60);
    EXPECT_EQ(bossBeam.active, 0);
    EXPECT_FALSE(beamListed());
    EXPECT_EQ(listedCount(), before);
    for (int32_t i = 2; i < kObjectSlots; ++i) freeSlot(i);
    bossBeam.fire(160, 60);
    EXPECT_EQ(bossBeam.active, 1);
    EXPECT_TRUE(wholeBeamListed());
    bossBeam.retract();
    bossBeam.active = 0;
  }
}

// The beam states: the pods open by 11 pixels, the beam is fired at frame 100 from 20 below the
// body, and after frame 200 the pods close; closed, the body goes back to state 1 or 2.
TEST_F(FinalBossTest, BeamStateOpensFiresAndCloses) {
  FinalBoss* boss = bossInView();
  ASSERT_NE(boss, nullptr);
  boss->spread = 0;
  boss->state = FinalBoss::beam;
  int32_t n = 0;
  while (boss->state == FinalBoss::beam && n < 400) {
    run(1);
    n = boss->state == FinalBoss::beam ? boss->frameCount : n + 1;
    if (n == 40) {
      EXPECT_EQ(boss->spread, 11);
    }
    if (n == 99) {
      EXPECT_EQ(bossBeam.active, 0);
    }
    if (n == 100) {
      EXPECT_EQ(bossBeam.active, 1);
      EXPECT_EQ(bossBeam.head.x, 160);
      EXPECT_EQ(bossBeam.head.y, 80);
    }
  }
  EXPECT_EQ(n, 231);
  EXPECT_EQ(boss->spread, 0);
  EXPECT_TRUE(boss->state == FinalBoss::partsAttack || boss->state == FinalBoss::chase);
}

// BossBeam::retract, which the game calls only through the boss's death: from any state of the
// beam it leaves nothing of it listed and keeps `active` as it was.
TEST_F(FinalBossTest, RetractTakesTheWholeBeamOutOfTheList) {
  enum class Before { neverFired, out, spent };
  for (const Before before : {Before::neverFired, Before::out, Before::spent}) {
    SCOPED_TRACE(static_cast<int>(before));
    finalBossX = 160;
    if (before != Before::neverFired) bossBeam.fire(160, 60);
    if (before == Before::spent)
      while (bossBeam.active == 1) bossBeam.update();
    const int32_t active = bossBeam.active;
    const int32_t others = listedCount() - (beamListed() ? 51 : 0);
    bossBeam.retract();
    EXPECT_FALSE(beamListed());
    EXPECT_EQ(listedCount(), others);
    EXPECT_EQ(bossBeam.active, active);
    bossBeam.active = 0;
  }
}

// Its death: the stage cleared, the beam off the screen at once, the body and both pods out of
// the table and the list, the blasts twice, and its six scorch marks in its own order.
TEST_F(FinalBossTest, DeathClearsTheStageAndTakesTheBeamAway) {
  const int32_t spots[6][2] = {{0, 25}, {-30, 50}, {-15, 25}, {-28, 10}, {20, 40}, {35, 0}};
  std::memset(viewRing, 0, sizeof viewRing);
  for (const auto& spot : spots) stampFrame(160 + spot[0], 60 + spot[1], frames::scorchmark::scorchMark);
  const std::vector<uint8_t> expected(std::begin(backgroundRing), std::end(backgroundRing));
  std::memset(viewRing, 0, sizeof viewRing);
  std::memset(backgroundRing, 0, sizeof backgroundRing);

  FinalBoss* boss = bossInView();
  ASSERT_NE(boss, nullptr);
  finalBossX = 160;
  bossBeam.fire(160, 80);
  ASSERT_TRUE(wholeBeamListed());
  boss->hit(39995);
  boss->state = FinalBoss::partsAttack;
  boss->frameCount = 1;
  boss->leftPart.state = boss->rightPart.state = FinalBossLeftPart::ringFire;
  pc::clearSoundStarts();
  boss->update();
  EXPECT_EQ(stageCleared, 1);
  EXPECT_FALSE(beamListed());
  EXPECT_EQ(bossBeam.active, 1);  // kept: nothing fires it again
  EXPECT_TRUE(listed<FinalBoss>().empty());
  EXPECT_TRUE(listed<FinalBossLeftPart>().empty());
  EXPECT_TRUE(listed<FinalBossRightPart>().empty());
  EXPECT_EQ(tableCount(), 0);
  const std::vector<std::pair<int32_t, int32_t>> blasts = {{2, 5}, {3, 6}, {0, 7}, {2, 5}, {3, 6}, {0, 7}};
  EXPECT_EQ(soundsOf({0, 2, 3}), blasts);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), backgroundRing));
}

// Made with both pods or not at all: with 0, 1 or 2 table entries free nothing is listed and the
// stage's record waits; with 3, one boss, once.
TEST_F(FinalBossTest, MadeWithBothPodsOrNotAtAll) {
  leaveTableEntries(0);
  const int32_t listedBefore = listedCount();
  for (int32_t free = 0; free <= 3; ++free) {
    SCOPED_TRACE(free);
    if (free > 0) {
      for (Target* t : targetTable.slots)
        if (t != nullptr) {
          removeEnemy(t);
          break;
        }
    }
    const int32_t listedNow = listedCount();
    FinalBoss* boss = spawn<FinalBoss>();
    if (free < 3) {
      EXPECT_EQ(boss, nullptr);
      EXPECT_EQ(tableCount(), kTargetSlots - free);
      EXPECT_EQ(listedCount(), listedNow);
    } else {
      ASSERT_NE(boss, nullptr);
      EXPECT_TRUE(inTable(boss));
      EXPECT_TRUE(inTable(&boss->leftPart));
      EXPECT_TRUE(inTable(&boss->rightPart));
      EXPECT_EQ(tableCount(), kTargetSlots);
      EXPECT_EQ(spawn<FinalBoss>(), nullptr);
      EXPECT_EQ(listed<FinalBoss>().size(), 1u);
    }
  }
  EXPECT_EQ(listedBefore, kTargetSlots);
}

// The pods reach far past the playfield's margins: 200 out at the entry, or carried by a body
// that chased a ship to x 32 or 287. Drawn at any of the ring's first lines they change only
// bytes in their own rows and columns.
TEST_F(FinalBossTest, PodsFarOutDrawOnlyInsideTheirBoxes) {
  FinalBoss* boss = spawn<FinalBoss>();
  ASSERT_NE(boss, nullptr);
  struct Case {
    int32_t x, y, spread;
  };
  for (const Case c : {Case{160, -53, 200}, Case{160, 10, 200}, Case{32, 60, 11}, Case{287, 60, 11}}) {
    for (int32_t line = 0; line <= 3; ++line) {
      SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " spread " << c.spread << " line " << line);
      atScrollLine(line);
      boss->leftPart.setPosition(c.x - c.spread, c.y);
      boss->rightPart.setPosition(c.x + c.spread, c.y);
      std::memset(viewRing, 0, sizeof viewRing);
      auto before = viewBytes();
      boss->leftPart.draw();
      EXPECT_TRUE(changedOnlyInside(before, c.x - c.spread - 67, c.y - 50, c.x - c.spread + 1, c.y + 51));
      before = viewBytes();
      boss->rightPart.draw();
      EXPECT_TRUE(changedOnlyInside(before, c.x + c.spread, c.y - 50, c.x + c.spread + 68, c.y + 50));
    }
  }
}

}  // namespace
