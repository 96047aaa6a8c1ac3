// Stage 6's mid-boss: its orbs, its turret's spirals and fans, its burning and death, how it is
// made, and where it draws.
#include "tests/unit/stage6_boss_support.h"

namespace {

using MidBossTest = Stage6BossTest;

// An orb flies straight out from its origin at 8 pixels a frame, each step truncated toward zero
// (angle 300 shows it: −6.93 is −6, not −7, and 7.94 is 7); its first update leaves it on the origin.
TEST_F(MidBossTest, OrbFliesOutAlongItsAngle) {
  struct Case {
    int32_t angle;
    int32_t dx[3];
    int32_t dy[3];
  };
  const Case cases[] = {
      {0, {0, 0, 0}, {0, 8, 16}},     {90, {0, 8, 16}, {0, 0, 0}},  {180, {0, 0, 0}, {0, -8, -16}},
      {270, {0, -8, -16}, {0, 0, 0}}, {45, {0, 5, 11}, {0, 5, 11}}, {300, {0, -6, -13}, {0, 3, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    BossOrb* orb = spawn<BossOrb>(160, 100, c.angle);
    ASSERT_NE(orb, nullptr);
    // Drawn over everything but the ships, as far as the list's first free slot allows.
    EXPECT_EQ(slotOf(orb), 2);
    for (int32_t k = 0; k < 3; ++k) {
      orb->update();
      EXPECT_EQ(orb->x, 160 + c.dx[k]);
      EXPECT_EQ(orb->y, 100 + c.dy[k]);
    }
    orb->hit(1);
  }
}

// It goes in the very update that takes it past an edge of the playfield; on the edge it stays.
TEST_F(MidBossTest, OrbGoesInTheUpdateItLeavesThePlayfield) {
  struct Case {
    int32_t x, y, angle, updatesKept;
  };
  const Case cases[] = {{312, 100, 90, 2}, {313, 100, 90, 1}, {8, 100, 270, 2},
                        {7, 100, 270, 1},  {160, 192, 0, 2},  {160, 8, 180, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " at " << c.angle);
    BossOrb* orb = spawn<BossOrb>(c.x, c.y, c.angle);
    ASSERT_NE(orb, nullptr);
    for (int32_t k = 0; k < c.updatesKept; ++k) orb->update();
    ASSERT_TRUE(inTable(orb));
    orb->update();
    EXPECT_TRUE(listed<BossOrb>().empty());
    EXPECT_EQ(tableCount(), 0);
  }
}

// A ship it touches is hit, protected or not, and the orb is gone; a single shot of any
// strength destroys it.
TEST_F(MidBossTest, OrbHitsTheShipItTouchesAndOneShotEndsIt) {
  for (const int32_t protection : {0, 60}) {
    SCOPED_TRACE(protection);
    player1 = shipAt(1, 160, 100);
    player1->respawnTimer = protection;
    ASSERT_NE(spawn<BossOrb>(160, 100, 0), nullptr);
    run(1);
    EXPECT_EQ(tookTouch(player1), protection == 0);
    EXPECT_TRUE(listed<BossOrb>().empty());
    EXPECT_EQ(tableCount(), 0);
    delete player1;
    player1 = nullptr;
  }
  BossOrb* orb = spawn<BossOrb>(160, 100, 0);
  ASSERT_NE(orb, nullptr);
  orb->hit(1);
  EXPECT_TRUE(listed<BossOrb>().empty());
  EXPECT_EQ(tableCount(), 0);
}

TEST_F(MidBossTest, NoOrbWithoutATableEntry) {
  leaveTableEntries(0);
  const int32_t before = listedCount();
  EXPECT_EQ(spawn<BossOrb>(160, 100, 0), nullptr);
  EXPECT_EQ(spawn<RingOrb>(160, 100, 0), nullptr);
  EXPECT_EQ(listedCount(), before);
}

// The turret's rule frame by frame over 1300 frames: the throwing sound with every orb, bursts
// of 24 and then 25 orbs every other frame with 27 quiet frames between, and from frame 1000 fans
// of 50, one a frame, within 80 degrees of straight down, with 150 quiet frames between. The
// orbs fly out from where the turret stood when it threw them.
TEST_F(MidBossTest, TurretThrowsSpiralsThenFans) {
  MidBoss* boss = spawn<MidBoss>();
  ASSERT_NE(boss, nullptr);
  std::vector<int32_t> made(1301, 0);
  for (int32_t n = 1; n <= 1300; ++n) {
    pc::clearSoundStarts();
    const uint64_t mark = GameObject::nextSerial();
    const int32_t ex = boss->emitter.x, ey = boss->emitter.y;
    run(1);
    for (BossOrb* orb : listed<BossOrb>()) {
      if (orb->serial < mark) continue;
      ++made[n];
      EXPECT_EQ(orb->originX, ex);
      if (n >= 1000) {
        EXPECT_EQ(orb->originY, ey - 8);
        EXPECT_TRUE(orb->angle >= 280 || orb->angle <= 80) << orb->angle;
      } else {
        EXPECT_EQ(orb->originY, ey);
        EXPECT_EQ(orb->angle / 10, (10 * n % 360) / 10) << n;
      }
    }
    const bool throws = n < 1000 ? n % 77 < 50 && n % 2 == 0 : n % 200 < 50;
    ASSERT_EQ(made[n], throws ? 1 : 0) << n;
    EXPECT_TRUE(throws ? heard({{4, 6}}) : heard({})) << n;
  }
  auto sum = [&](int32_t first, int32_t last) {
    int32_t total = 0;
    for (int32_t n = first; n <= last; ++n) total += made[n];
    return total;
  };
  EXPECT_EQ(sum(1, 49), 24);
  EXPECT_EQ(sum(50, 76), 0);
  EXPECT_EQ(sum(77, 126), 25);
  EXPECT_EQ(sum(127, 153), 0);
  EXPECT_EQ(sum(1000, 1049), 50);
  EXPECT_EQ(sum(1050, 1199), 0);
  EXPECT_EQ(sum(1200, 1249), 50);
}

// Orbs that leave the playfield leave the table: after fans up to frame 1599 only the boss is in
// it, whatever the boss's wandering did.
TEST_F(MidBossTest, FansLeakNoTableEntry) {
  MidBoss* boss = spawn<MidBoss>();
  ASSERT_NE(boss, nullptr);
  run(1599);
  EXPECT_EQ(boss->emitter.frameCount, 1599);
  EXPECT_EQ(tableCount(), 1);
  EXPECT_TRUE(inTable(boss));
}

// It comes down at half a pixel a frame on average, wanders up and down from y 49 on, never
// sideways, carries its turret, and does not hurt a ship that touches it.
TEST_F(MidBossTest, HoversDownAndWandersWithoutHurting) {
  MidBoss* boss = spawn<MidBoss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->x, 168);
  EXPECT_EQ(boss->y, -53);
  objectList.remove(&boss->emitter);  // no orbs: only the body could touch the ship
  player1 = shipAt(1, 168, 0);
  int32_t lowest = -53;
  for (int32_t n = 0; n < 600; ++n) {
    const int32_t y = boss->y;
    player1->setPosition(boss->x, boss->y);
    run(1);
    EXPECT_EQ(boss->x, 168);
    if (y < 50) {
      EXPECT_TRUE(boss->y == y || boss->y == y + 1);
    } else {
      EXPECT_EQ(std::abs(boss->y - y), 1);
    }
    EXPECT_EQ(boss->emitter.x, boss->x);
    EXPECT_EQ(boss->emitter.y, boss->y);
    lowest = std::max(lowest, boss->y);
    ASSERT_FALSE(tookTouch(player1));
  }
  EXPECT_GE(lowest, 50);
}

// Below 1000 hit points it burns, 10 a frame, throwing fire; at 1000 it does not. Hits still
// count while it burns. A hit shows the flash for two frames.
TEST_F(MidBossTest, BurnsBelowAThousandAndStillTakesHits) {
  MidBoss* boss = spawn<MidBoss>();
  ASSERT_NE(boss, nullptr);
  boss->setPosition(160, 100);
  // Updated alone: the debris it throws would hit it too when run.
  boss->hitPoints = 1000;
  boss->update();
  EXPECT_EQ(boss->hitPoints, 1000);
  EXPECT_TRUE(listed<Explosion>().empty());
  boss->hit(1);
  EXPECT_EQ(boss->frame, &frames::stage6boss::midBossHit);
  boss->update();
  EXPECT_EQ(boss->hitPoints, 989);
  EXPECT_EQ(listed<Explosion>().size(), 2u);
  EXPECT_EQ(listed<Shrapnel>().size(), 1u);
  EXPECT_EQ(boss->frame, &frames::stage6boss::midBossHit);
  boss->update();
  EXPECT_EQ(boss->frame, &frames::stage6boss::midBoss);
  boss->hit(500);
  boss->update();
  EXPECT_EQ(boss->hitPoints, 979 - 500 - 10);
}

// The burning's draws come in the order vertical speed, horizontal speed, y, x, the great blast
// first and the fragments second.
TEST_F(MidBossTest, BurningDrawsItsNumbersInOrder) {
  MidBoss* boss = spawn<MidBoss>();
  ASSERT_NE(boss, nullptr);
  boss->setPosition(160, 100);
  boss->hitPoints = 999;
  dosSrand(77);
  const int32_t y = dosRand() % 2 == 1 ? 101 : 99;  // the drift
  const int32_t vy = dosRand() % 11 - 5, vx = dosRand() % 11 - 5;
  const int32_t ey = y - 20 + dosRand() % 41, ex = 160 - 30 + dosRand() % 61;
  dosSrand(77);
  boss->update();
  const auto blasts = listed<ExplosionA>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->x, ex);
  EXPECT_EQ(blasts[0]->y, ey);
  EXPECT_EQ(blasts[0]->vx, vx);
  EXPECT_EQ(blasts[0]->vy, vy);
}

// Its death: the flag set, the boss and its turret out of the table and the list, the three
// blasts twice in that frame, and six scorch marks in the ground where the ground takes them:
// a boss that dies high leaves fewer.
TEST_F(MidBossTest, DeathSetsTheFlagAndLeavesScorchMarks) {
  struct Case {
    int32_t y;
    int32_t marks;
  };
  for (const Case c : {Case{100, 6}, Case{20, 4}}) {
    SCOPED_TRACE(c.y);
    // What the six marks leave in the ground, stamped in the boss's order at its place.
    const int32_t spots[6][2] = {{-28, 10}, {-30, 50}, {20, 40}, {35, 0}, {-15, 25}, {0, 25}};
    std::memset(viewRing, 0, sizeof viewRing);
    std::memset(backgroundRing, 0, sizeof backgroundRing);
    int32_t landed = 0;
    for (const auto& spot : spots) {
      const std::vector<uint8_t> ground(std::begin(backgroundRing), std::end(backgroundRing));
      stampFrame(160 + spot[0], c.y + spot[1], frames::scorchmark::scorchMark);
      landed += !std::equal(ground.begin(), ground.end(), backgroundRing);
    }
    EXPECT_EQ(landed, c.marks);
    const std::vector<uint8_t> expected(std::begin(backgroundRing), std::end(backgroundRing));
    std::memset(viewRing, 0, sizeof viewRing);
    std::memset(backgroundRing, 0, sizeof backgroundRing);

    MidBoss* boss = spawn<MidBoss>();
    ASSERT_NE(boss, nullptr);
    boss->setPosition(160, c.y - 1);
    boss->hitPoints = 10;
    scriptRandom([] { return dosRand() % 2 == 1; });  // it drifts down to y
    pc::clearSoundStarts();
    boss->update();
    EXPECT_EQ(midBossDestroyed, 1);
    EXPECT_TRUE(listed<MidBoss>().empty());
    EXPECT_TRUE(listed<MidBossEmitter>().empty());
    EXPECT_EQ(tableCount(), 0);
    const std::vector<std::pair<int32_t, int32_t>> blasts = {{2, 5}, {3, 6}, {0, 7}, {2, 5}, {3, 6}, {0, 7}};
    EXPECT_EQ(soundsOf({0, 2, 3}), blasts);
    // It burnt its last 10 hit points in that frame too: one blast and one shrapnel more.
    EXPECT_EQ(listed<ExplosionA>().size(), 2u);
    EXPECT_EQ(listed<WobbleSpark>().size(), 10u);
    EXPECT_EQ(listed<Shrapnel>().size(), 6u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), backgroundRing));
    dropEffects();
    midBossDestroyed = 0;
  }
}

// Made with its turret or not at all: with the list full from 200, or with one slot there that
// the body takes, nothing stays listed and the stage tries again; then it is made.
TEST_F(MidBossTest, MadeWithItsTurretOrNotAtAll) {
  fillSlots(200, 399);
  EXPECT_EQ(spawn<MidBoss>(), nullptr);
  EXPECT_EQ(tableCount(), 0);
  freeSlot(300);
  const int32_t before = listedCount();
  EXPECT_EQ(spawn<MidBoss>(), nullptr);
  EXPECT_EQ(tableCount(), 0);
  EXPECT_EQ(listedCount(), before);
  EXPECT_EQ(objectList.slots[300], nullptr);
  freeSlot(200);
  MidBoss* boss = spawn<MidBoss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(slotOf(boss), 300);
  EXPECT_EQ(slotOf(&boss->emitter), 200);
  EXPECT_TRUE(inTable(boss));
}

// Wandered far below the view in a hold, it draws only inside its own rows and columns, and
// nothing outside the back buffer.
TEST_F(MidBossTest, DrawsNothingOutsideItsBoxFarBelow) {
  MidBoss* boss = spawn<MidBoss>();
  ASSERT_NE(boss, nullptr);
  for (int32_t line : {0, 3, 100, 207}) {
    SCOPED_TRACE(line);
    atScrollLine(line);
    for (int32_t y : {260, 400}) {
      boss->setPosition(168, y);
      std::memset(viewRing, 0, sizeof viewRing);
      const auto before = viewBytes();
      boss->draw();
      EXPECT_TRUE(changedOnlyInside(before, 168 - 97, y - 46, 168 + 98, y + 46));
    }
  }
}

}  // namespace
