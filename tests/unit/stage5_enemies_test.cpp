// Stage 5's flyers: the swoop fighter, the side sweeper and the tracking diver, run through the
// object list frame by frame under the stage-5 profile.
#include "enemies/tracking_diver.h"
#include "sortie5/swoop_fighter.h"
#include "tests/unit/stage5_support.h"

namespace {

using FlyerTest = Stage5EnemyTest;

// Runs up to 200 frames and stops in the frame the fighter leaves the list, so `f` is never read
// after it goes; `gone` then holds that frame, expected to be 186.
TEST_F(FlyerTest, ASwoopFighterDivesHangsAndClimbsAwayFiringTwiceOnTheWayDown) {
  SwoopFighter* f = spawn<SwoopFighter>(160, -20);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->castsShadow());
  std::set<uint64_t> seen;
  std::vector<int32_t> shotFrames;
  int32_t gone = 0;
  for (int32_t frame = 1; frame <= 200 && gone == 0; ++frame) {
    objectList.runFrame();
    if (newBullets(seen) > 0) shotFrames.push_back(frame);
    if (listed<SwoopFighter>().empty()) {
      gone = frame;
      break;
    }
    // It hangs at y 104 for the 74 frames 53 to 126; frames 52 and 127, just either side, must
    // find it still above that line.
    if (frame >= 53 && frame <= 126) {
      EXPECT_EQ(f->y, 104) << frame;
    } else if (frame == 127 || frame == 52) {
      EXPECT_LT(f->y, 104);
    }
    // Hanging, it shows the first frame of its turn.
    if (frame == 100) {
      EXPECT_EQ(f->step, 1);
    }
  }
  EXPECT_EQ(gone, 186);
  EXPECT_EQ(shotFrames, (std::vector<int32_t>{30, 60}));
  // The shots do not aim: they rest, then fall straight.
  for (EnemyBullet* b : bullets()) EXPECT_EQ(b->x, 160);
}

// Each speed is set after the spawn, so one table covers them all; `glide` is how far it has moved
// along its way after 60 frames, e.g. speed 4 gives 89 pixels.
TEST_F(FlyerTest, ASideSweeperGlidesInByItsSpeedAndFiresThreeTwinVolleys) {
  const struct { int32_t speed, glide; } cases[] = {{4, 89}, {5, 118}, {6, 146}, {7, 173}, {8, 201}};
  for (const auto& c : cases) {
    // Spawn x 160 brings it in from x −20 heading right, 161 from x 340 heading left; the y it
    // picks itself must lie in 20 … 59.
    for (const int32_t spawnX : {160, 161}) {
      SideSweeper* s = spawn<SideSweeper>(spawnX, -20);
      ASSERT_NE(s, nullptr);
      const int32_t edge = spawnX == 160 ? -20 : 340;
      EXPECT_EQ(s->x, edge);
      EXPECT_EQ(s->direction, spawnX == 160 ? 1 : -1);
      EXPECT_GE(s->y, 20);
      EXPECT_LE(s->y, 59);
      s->speed = c.speed;
      std::set<uint64_t> seen;
      std::vector<int32_t> volleys;
      for (int32_t frame = 1; frame <= 60; ++frame) {
        objectList.runFrame();
        // A volley is a frame that lists exactly two new bullets.
        if (newBullets(seen) == 2) volleys.push_back(frame);
        EXPECT_EQ(s->overlay.x, s->x);
      }
      EXPECT_EQ(s->x, edge + s->direction * c.glide) << c.speed << " from " << spawnX;
      EXPECT_EQ(volleys, (std::vector<int32_t>{40, 45, 50}));
      // Sent away and its bullets dropped, each pass leaves the list empty for the next.
      s->leave();
      dropBullets();
    }
  }
  EXPECT_TRUE(objectList.empty());
}

TEST_F(FlyerTest, ASideSweeperSinksOutBelowTheArea) {
  // A sweeper set lower leaves sooner: from y 59 it is gone at frame 111, from y 20 at frame 124.
  const struct { int32_t y, leaves; } cases[] = {{20, 124}, {59, 111}};
  for (const auto& c : cases) {
    SideSweeper* s = spawn<SideSweeper>(0, -20);
    ASSERT_NE(s, nullptr);
    s->setPosition(s->x, c.y);
    int32_t gone = 0;
    for (int32_t frame = 1; frame <= 200; ++frame) {
      objectList.runFrame();
      if (listed<SideSweeper>().empty()) {
        gone = frame;
        break;
      }
    }
    EXPECT_EQ(gone, c.leaves) << c.y;
    // The overlay went with it.
    for (GameObject* o : objectList.slots) EXPECT_EQ(o == nullptr || dynamic_cast<EnemyBullet*>(o), true);
    dropBullets();
  }
}

// The case pairs put the turning point at x 160 with no ship or with both, and 32 right of a lone
// ship's x (132 for a ship at 100); a diver exactly on that point turns right.
TEST_F(FlyerTest, ATrackingDiverCurvesTowardTheLoneShipOrTheMiddle) {
  enum Ships { none, first, second, both };
  const struct {
    Ships ships;
    int32_t shipX, x;
    bool left;
  } cases[] = {{none, 0, 160, false},   {none, 0, 161, true},     {both, 0, 100, false},     {both, 300, 200, true},
               {first, 100, 133, true}, {first, 100, 132, false}, {second, 250, 100, false}, {second, 10, 43, true}};
  for (const auto& c : cases) {
    if (c.ships == first || c.ships == both) player1 = shipAt(1, c.shipX, 400);
    if (c.ships == second || c.ships == both) player2 = shipAt(2, c.shipX, 400);
    TrackingDiver* d = spawn<TrackingDiver>(c.x, -20);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->hitPoints, 30);
    EXPECT_TRUE(d->castsShadow());
    std::vector<int32_t> ys;
    for (int32_t frame = 1; frame <= 30; ++frame) {
      objectList.runFrame();
      ys.push_back(d->y);
    }
    // The vector's entry 4 is frame 5 and entry 10 is frame 11: 10 and then 22 pixels down from
    // the spawn.
    EXPECT_EQ(ys[4], -20 + 10);
    EXPECT_EQ(ys[10], -20 + 22);
    // From step 3 on it moves sideways too: 21 pixels by frame 30, all one way.
    EXPECT_EQ(d->x, c.x + (c.left ? -21 : 21)) << c.x << " ships " << c.ships;
    removeEnemy(d);
    delete player1;
    delete player2;
    player1 = player2 = nullptr;
  }
}

// Each maker spawns a flyer; a ship is then put on its very spot, so the first frame must bring
// the touch.
TEST_F(FlyerTest, FlyersThatTouchAShipHitItOnceAndDie) {
  const std::vector<std::function<Target*()>> makers = {[] { return spawn<TrackingDiver>(160, 60); },
                                                        [] { return spawn<SwoopFighter>(160, 60); },
                                                        [] { return spawn<SideSweeper>(0, -20); }};
  for (const auto& make : makers) {
    Target* enemy = make();
    ASSERT_NE(enemy, nullptr);
    Player* ship = shipAt(1, enemy->x, enemy->y);
    player1 = ship;
    objectList.runFrame();
    // The touch takes it out of the table in the same frame.
    EXPECT_TRUE(tookTouch(ship));
    EXPECT_FALSE(inTable(enemy));
    // Nothing of it is left listed: no body, no overlay.
    EXPECT_TRUE(listed<SideSweeper>().empty());
    // Only the effects of its death and any bullets may stay listed.
    for (GameObject* o : objectList.slots)
      EXPECT_TRUE(!o || dynamic_cast<Explosion*>(o) || dynamic_cast<DebrisChunk*>(o) || dynamic_cast<DriftSpark*>(o) ||
                  dynamic_cast<Particle*>(o) || dynamic_cast<EnemyBullet*>(o));
    objectList.runFrame();
    // A second frame brings no new touch, so the ship was hit only once.
    EXPECT_FALSE(tookTouch(ship));
    dropEffects();
    dropBullets();
    delete ship;
    player1 = nullptr;
  }
}

// For each flyer, `vy` is the drift its blast is made with; the blast starts where the flyer died,
// with its shadow 30 right and 30 down.
TEST_F(FlyerTest, ADyingFlyerLeavesABlastWhoseShadowDriftsWithIt) {
  const struct {
    std::function<Target*()> make;
    int32_t vy;
  } cases[] = {{[] { return spawn<SwoopFighter>(160, 60); }, 2},
               {[] { return spawn<SideSweeper>(0, -20); }, 1},
               {[] { return spawn<TrackingDiver>(160, 60); }, 6}};
  for (const auto& c : cases) {
    Target* enemy = c.make();
    const int32_t x = enemy->x, y = enemy->y;
    enemy->hit(100);
    const std::vector<ExplosionB*> blasts = listed<ExplosionB>();
    ASSERT_EQ(blasts.size(), 1U);
    EXPECT_EQ(blasts[0]->x, x);
    EXPECT_EQ(blasts[0]->y, y);
    EXPECT_EQ(blasts[0]->vy, c.vy);
    EXPECT_TRUE(blasts[0]->castsShadow());
    EXPECT_EQ(blasts[0]->shadowOffsetX, 30);
    EXPECT_EQ(blasts[0]->shadowOffsetY, 30);
    EXPECT_EQ(listed<DebrisChunk>().size(), 4U);
    EXPECT_EQ(listed<ExplosionE>().size(), 4U);
    for (ExplosionE* e : listed<ExplosionE>()) EXPECT_FALSE(e->castsShadow());
    EXPECT_TRUE(listed<SideSweeper>().empty());
    dropEffects();
  }
  EXPECT_TRUE(objectList.empty());
}

// With no table entry left, each spawn returns null and lists nothing, the sweeper's overlay
// included.
TEST_F(FlyerTest, AFullTableLeavesNoFlyerBehind) {
  fillTargetTable();
  EXPECT_EQ(spawn<SwoopFighter>(160, -20), nullptr);
  EXPECT_EQ(spawn<SideSweeper>(0, -20), nullptr);
  EXPECT_EQ(spawn<TrackingDiver>(160, -20), nullptr);
  EXPECT_TRUE(listed<SideSweeper>().empty());
}

}  // namespace
