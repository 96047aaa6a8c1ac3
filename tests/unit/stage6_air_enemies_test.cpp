// Stage 6's own flyers (the homing flyer, the spread shooter and the pod craft with its pods)
// and the spawner's table of every flyer stage 6 makes.
#include <algorithm>
#include <cstring>
#include <functional>
#include <typeinfo>

#include "effects/death_effects.h"
#include "enemies/aimed_shooter.h"
#include "enemies/burst_shooter.h"
#include "enemies/gunship.h"
#include "enemies/sliding_gunner.h"
#include "engine/direction.h"
#include "frames/stage6air.h"
#include "sortie6/homing_flyer.h"
#include "sortie6/pod_craft.h"
#include "sortie6/spread_shooter.h"
#include "sortie6/stage6_art.h"
#include "sortie6/stage6_spawner.h"
#include "tests/unit/flyer_test_support.h"

namespace {

namespace air = frames::stage6air;

using Stage6AirEnemyTest = FlyerTest;

// --- HomingFlyer --------------------------------------------------------------------------

TEST_F(Stage6AirEnemyTest, AHomingFlyerChasesThePlayerOfItsHalf) {
  // Each case sets which ships are present and where the flyer spawns. With both ships, cameraX +
  // 128 still chases player 1 and cameraX + 129 chases player 2. The side is 1 at or left of
  // cameraX + 128 and −1 right of it, whichever ship is chased: a lone player 1 chased from
  // cameraX + 200 still gives side −1.
  const struct {
    bool one, two;
    int32_t x;
    int32_t chases;  // 1, 2, or 0 for nobody
    int32_t side;
  } cases[] = {
      {true, true, cameraX + 128, 1, 1}, {true, true, cameraX + 129, 2, -1}, {true, false, cameraX + 200, 1, -1},
      {false, true, cameraX + 40, 2, 1}, {false, false, cameraX + 40, 0, 1},
  };
  for (const auto& c : cases) {
    // Fresh ships for each case, player 1 at x 60 and player 2 at x 250, so which one is chased
    // follows from the spawn x alone.
    player1 = c.one ? presentShip(1) : nullptr;
    player2 = c.two ? presentShip(2) : nullptr;
    if (player1) player1->setPosition(60, 150);
    if (player2) player2->setPosition(250, 150);
    HomingFlyer* h = spawn<HomingFlyer>(c.x, -20);
    ASSERT_NE(h, nullptr);
    const Player* want = c.chases == 1 ? player1 : c.chases == 2 ? player2 : nullptr;
    EXPECT_TRUE(h->target == want) << c.x;
    EXPECT_EQ(h->side, c.side);
    EXPECT_EQ(h->hitPoints, 50);
    // At spawn it already faces its target; with nobody to chase it faces direction 12.
    EXPECT_EQ(h->direction, want ? aimDirection(c.x, -20, want->x, want->y) : 12);
    // Each frame it faces its target while the swing is young.
    objectList.runFrame();
    if (want) {
      EXPECT_EQ(h->direction, aimDirection(h->x, h->y, want->x, want->y));
    }
    // Ships are deleted and nulled after each case, so no later case reads a ship freed here.
    clearFlyers();
    delete player1;
    delete player2;
    player1 = player2 = nullptr;
  }
}

TEST_F(Stage6AirEnemyTest, AHomingFlyerWithNobodyToChaseTurnsForTheTopAndFiresAtUpdate22) {
  HomingFlyer* h = spawn<HomingFlyer>(220, -20);
  // With no ship present, the flyer starts facing direction 12, as in the last case above.
  EXPECT_EQ(h->direction, 12);
  std::vector<int32_t> directions;
  int32_t firedOn = -1;
  for (int32_t update = 1; update <= 30; ++update) {
    const int32_t before = h->direction;
    const size_t shots = bullets().size();
    objectList.runFrame();
    // One step a frame toward the point far above the view, the way the turn rule says.
    const int32_t wanted = aimDirection(h->x, h->y, 128, -500);
    EXPECT_EQ(h->direction, turnToward(before, wanted)) << update;
    // Directions wrap at 24, and adding 24 keeps the difference non-negative: from 12 to 11 gives
    // (11 − 12 + 24) % 24 = 23, one step the other way.
    const int32_t turned = (h->direction - before + 24) % 24;
    EXPECT_TRUE(turned == 0 || turned == 1 || turned == 23) << update;
    if (bullets().size() > shots) {
      firedOn = update;
      // A shot leaves along the facing from before this frame's turn, at that direction's step.
      const DirectionStep d = directionStep(before);
      EXPECT_EQ(bullets().back()->vx, d.dx);
      EXPECT_EQ(bullets().back()->vy, d.dy);
      EXPECT_EQ(bullets().back()->animation, air::homingShot);
    }
  }
  // Exactly one update in the thirty fires, the twenty-second, and by the thirtieth the angle
  // stands at 60.
  EXPECT_EQ(firedOn, 22);
  EXPECT_EQ(h->angle, 60);
}

TEST_F(Stage6AirEnemyTest, AHomingFlyerOnItsTargetFacesDownAtFirstAndKeepsItsFacingLater) {
  player1 = presentShip(1);
  player1->setVisible(0);  // can stand on the flyer without touching it
  player1->setPosition(100, -20);
  HomingFlyer* h = spawn<HomingFlyer>(100, -20);
  EXPECT_EQ(h->direction, 12);
  // The frame shown matches the facing: direction 12 draws homing12.
  EXPECT_EQ(h->frame, &air::homing12);
  // Facing right, it comes down onto its target: no way to aim, so it keeps facing right.
  h->direction = 6;
  // The target moves to where the flyer will be after one frame, so flyer and target share a point
  // and no aim can be taken.
  player1->setPosition(100, -15);
  objectList.runFrame();
  ASSERT_EQ(h->y, -15);
  EXPECT_EQ(h->direction, 6);
  EXPECT_EQ(h->frame, &air::homing6);
}

TEST_F(Stage6AirEnemyTest, AHomingFlyerFromAnywhereLeavesBeforeItsAngleReaches200) {
  // Every spawn x from −20 to 340 is tried, one flyer at a time.
  for (int32_t x = -20; x <= 340; ++x) {
    HomingFlyer* h = spawn<HomingFlyer>(x, -20);
    int32_t lastAngle = 0;
    while (!listed<HomingFlyer>().empty()) {
      // While the flyer is still listed, its angle plus 2 must stay under 200.
      lastAngle = h->angle + 2;
      ASSERT_LT(lastAngle, 200) << x;
      objectList.runFrame();
    }
    // Before leaving, each flyer has swung past 90.
    EXPECT_GT(lastAngle, 90) << x;
    clearFlyers();
  }
}

TEST_F(Stage6AirEnemyTest, AHomingFlyersBlastFliesAtHalfItsSwing) {
  const struct {
    int32_t angle, side, vx, vy;
  } cases[] = {{0, 1, 0, 2}, {90, 1, 3, 0}, {90, -1, -3, 0}, {180, 1, 0, -2}};
  for (const auto& c : cases) {
    HomingFlyer* h = spawn<HomingFlyer>(160, 60);
    h->angle = c.angle;
    h->side = c.side;
    // Fifty damage equals its full hit points, so the flyer breaks up at once.
    h->hit(50);
    EXPECT_TRUE(listed<HomingFlyer>().empty());
    EXPECT_EQ(breakUpEffects(), kFourBursts);
    const ExplosionB* blast = listed<ExplosionB>()[0];
    EXPECT_EQ(blast->vx, c.vx) << c.angle << " " << c.side;
    EXPECT_EQ(blast->vy, c.vy) << c.angle << " " << c.side;
    clearFlyers();
  }
}

// --- SpreadShooter ------------------------------------------------------------------------

TEST_F(Stage6AirEnemyTest, ASpreadShooterFiresSixShrinkingShotsInThreeFrames) {
  SpreadShooter* s = spawn<SpreadShooter>(160, -20);
  EXPECT_EQ(s->hitPoints, 150);
  // A shot as seen just after its frame: the frame number, its offset from the shooter, its
  // velocity and its look. The defaulted == compares all of them.
  struct Shot {
    int32_t frame, dx, dy, vx, vy;
    const AnimStep* look;
    bool operator==(const Shot&) const = default;
  };
  std::vector<Shot> shots;
  for (int32_t frame = 1; frame <= 80; ++frame) {
    const size_t before = bullets().size();
    objectList.runFrame();
    const std::vector<EnemyBullet*> now = bullets();
    // New bullets are the ones past the count taken before the frame.
    for (size_t k = before; k < now.size(); ++k)
      shots.push_back({frame, now[k]->x - s->x, now[k]->y - s->y, now[k]->vx, now[k]->vy, now[k]->animation});
  }
  // Step 5 begins on frame 15 + 4 × 6 + 1 = 40: its frames with 1, 2 and 3 ticks fire.
  const std::vector<Shot> expected{
      {41, -4, 0, -2, 4, air::spreadShotA}, {41, 4, 0, 2, 4, air::spreadShotA},   {42, -4, 0, -2, 4, air::spreadShotB},
      {42, 4, 0, 2, 4, air::spreadShotB},   {43, -4, 0, -2, 4, air::spreadShotC}, {43, 4, 0, 2, 4, air::spreadShotC},
  };
  // Exactly six shots in 80 frames, in mirrored pairs, one pair a frame with a different look each
  // frame.
  ASSERT_EQ(shots.size(), expected.size());
  for (size_t k = 0; k < shots.size(); ++k) EXPECT_TRUE(shots[k] == expected[k]) << k << ": frame " << shots[k].frame;
}

TEST_F(Stage6AirEnemyTest, ASpreadShooterRammingAShipKeeps50HitPointsAndFlashes) {
  player1 = shipAt(1, 160, 100);
  SpreadShooter* s = spawn<SpreadShooter>(160, 100);
  // The animation is held at step 2, so the flash and flight frames checked below are that step's.
  s->setAnimStep(2);
  s->setAnimated(0);
  objectList.runFrame();
  EXPECT_TRUE(tookTouch(player1));
  // Ramming costs it 100 of its 150 hit points.
  EXPECT_EQ(s->hitPoints, 50);
  EXPECT_EQ(s->frame, air::spreadFlash[2].frame);
  player1->setPosition(0, 0);
  // Two frames with the ship out of reach bring back the plain flight frame.
  objectList.runFrame();
  objectList.runFrame();
  EXPECT_EQ(s->frame, air::spreadFlight[2].frame);
  // Fifty more damage now finishes it.
  s->hit(50);
  EXPECT_TRUE(listed<SpreadShooter>().empty());
  EXPECT_EQ(breakUpEffects(), kFourBursts);
  EXPECT_EQ(listed<ExplosionB>()[0]->vy, 2);
}

TEST_F(Stage6AirEnemyTest, ASpreadShooterLeavesOnlyThroughTheTopOrTheBottom) {
  const struct {
    int32_t x, y;
    bool stays;
  } cases[] = {{-200, 100, true}, {500, 100, true}, {160, -30, true},
               {160, -31, false}, {160, 220, true}, {160, 221, false}};
  for (const auto& c : cases) {
    SpreadShooter* s = spawn<SpreadShooter>(c.x, c.y);
    s->setAnimated(0);
    objectList.runFrame();
    EXPECT_EQ(!listed<SpreadShooter>().empty(), c.stays) << c.x << ", " << c.y;
    clearFlyers();
  }
}

// --- PodCraft -----------------------------------------------------------------------------

TEST_F(Stage6AirEnemyTest, AFiftyDamageShotTakesBothPodsAndLeavesTheBodyAt150) {
  PodCraft* p = spawn<PodCraft>(160, 60);
  ASSERT_NE(p, nullptr);
  // Both pods enter the target table with the body, at the body's point.
  EXPECT_TRUE(inTable(&p->leftPod) && inTable(&p->rightPod));
  EXPECT_EQ(p->leftPod.x, 160);
  EXPECT_EQ(p->rightPod.y, 60);
  p->hit(50);
  // The 50 damage also reaches the body, leaving 150, which the later 10 + 140 brings to zero.
  EXPECT_EQ(p->hitPoints, 150);
  EXPECT_EQ(p->frame, &air::podCraftHit);
  EXPECT_FALSE(inTable(&p->leftPod) || inTable(&p->rightPod));
  // A slot of −1 means the pod is out of the object list too.
  EXPECT_EQ(slotOf(&p->leftPod), -1);
  EXPECT_EQ(slotOf(&p->rightPod), -1);
  // Three bursts from the left pod, four from the right, each a spark, a particle and a blast.
  EXPECT_EQ(listed<WobbleSpark>().size(), 7U);
  EXPECT_EQ(listed<Particle>().size(), 7U);
  EXPECT_EQ(listed<ExplosionE>().size(), 7U);
  // Dead pods take no more.
  dropEffects();
  // A 10-damage hit raises no sparks, so the dead pods burst no more.
  p->hit(10);
  EXPECT_TRUE(listed<WobbleSpark>().empty());
  p->hit(140);
  EXPECT_TRUE(listed<PodCraft>().empty());
  EXPECT_EQ(breakUpEffects(), kFourBursts);
  EXPECT_EQ(listed<ExplosionB>()[0]->vy, 1);
}

TEST_F(Stage6AirEnemyTest, PodsFireBurstsAtFiftyAndTheBodyAtSeventyEveryCycle) {
  const struct {
    const char* what;
    bool leftAlive;
    std::vector<std::pair<int32_t, int32_t>> shots;  // {cycle frame, x from the craft}
  } cases[] = {
      {"both pods", true, {{50, -20}, {50, 21}, {53, -29}, {53, 30}, {56, -37}, {56, 38}, {70, -9}, {70, 10}}},
      {"the left pod shot down", false, {{50, 21}, {53, 30}, {56, 38}, {70, -9}, {70, 10}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PodCraft* p = spawn<PodCraft>(160, 60);
    p->setAnimated(0);
    EXPECT_LT(slotOf(p), slotOf(&p->leftPod));  // the pods run after the body
    if (!c.leftAlive) {
      // The left pod dies before any frame runs, and its bursts are dropped so they don't run in
      // the loop.
      p->leftPod.hit(50);
      dropEffects();
    }
    // Two cycles of 70 frames show the pattern repeats. The cycle counter is back at 0 after each
    // one.
    for (int32_t cycle = 0; cycle < 2; ++cycle) {
      std::vector<std::pair<int32_t, int32_t>> shots;
      for (int32_t frame = 1; frame <= 70; ++frame) {
        const size_t before = bullets().size();
        objectList.runFrame();
        const std::vector<EnemyBullet*> now = bullets();
        for (size_t k = before; k < now.size(); ++k) {
          shots.emplace_back(frame, now[k]->x - p->x);
          EXPECT_EQ(now[k]->y, p->y);
          EXPECT_EQ(now[k]->animation, frame == 70 ? air::bodyShot : air::podShot);
        }
      }
      // Sorting by frame and then x makes the order of shots within a frame irrelevant.
      std::sort(shots.begin(), shots.end());
      EXPECT_EQ(shots, c.shots) << "cycle " << cycle;
      EXPECT_EQ(p->cycleFrames, 0);
      // Both the bullet slots and the listed bullets are cleared, so the next cycle records only
      // its own shots.
      std::memset(enemyBulletSlots, 0, sizeof enemyBulletSlots);
      dropListed<EnemyBullet>();
    }
    clearFlyers();
  }
}

TEST_F(Stage6AirEnemyTest, APodCraftLeavesAboveMinus40TakingItsPodsFirst) {
  const struct {
    int32_t x, y;
    bool stays;
  } cases[] = {{160, -40, true}, {160, -41, false}, {-20, 60, true},  {-21, 60, false},
               {340, 60, true},  {341, 60, false},  {160, 220, true}, {160, 221, false}};
  for (const auto& c : cases) {
    PodCraft* p = spawn<PodCraft>(c.x, c.y);
    p->setAnimated(0);
    // The pods' slots are read before the frame, since they are gone from the list after it.
    const int32_t leftSlot = slotOf(&p->leftPod), rightSlot = slotOf(&p->rightPod);
    objectList.runFrame();
    EXPECT_EQ(!listed<PodCraft>().empty(), c.stays) << c.x << ", " << c.y;
    if (!c.stays) {
      EXPECT_EQ(objectList.slots[leftSlot], nullptr);
      EXPECT_EQ(objectList.slots[rightSlot], nullptr);
    }
    clearFlyers();
  }
}

// With tougher pods than the game's, the body dies first: it takes its pods out of the lists
// before it is deleted (the deletion guard stops a debug build otherwise).
TEST_F(Stage6AirEnemyTest, APodCraftThatDiesBeforeItsPodsTakesThemWithIt) {
  PodCraft* p = spawn<PodCraft>(160, 60);
  // With pods this tough, the body's 200 damage kills it while both pods still live.
  p->leftPod.setHitPoints(1000);
  p->rightPod.setHitPoints(1000);
  const int32_t leftSlot = slotOf(&p->leftPod), rightSlot = slotOf(&p->rightPod);
  p->hit(200);
  EXPECT_TRUE(listed<PodCraft>().empty());
  EXPECT_EQ(objectList.slots[leftSlot], nullptr);
  EXPECT_EQ(objectList.slots[rightSlot], nullptr);
  // Body and pods were the only targets, so the whole table must be empty afterward.
  for (const Target* t : targetTable.slots) EXPECT_EQ(t, nullptr);
}

// --- the spawner --------------------------------------------------------------------------

TEST_F(Stage6AirEnemyTest, EachFlyerTypeIsMadeAtItsXAboveTheView) {
  const struct {
    int32_t type;
    const std::type_info& made;
    int32_t variant;
  } cases[] = {
      {0, typeid(AimedShooter), -1}, {1, typeid(SlidingGunner), -1}, {2, typeid(PodCraft), -1},
      {3, typeid(HomingFlyer), -1},  {4, typeid(SpreadShooter), -1}, {6, typeid(BurstShooter), 0},
      {7, typeid(BurstShooter), 1},  {8, typeid(Gunship), -1},
  };
  for (const auto& c : cases) {
    spawnStage6Object({.type = c.type, .x = 140, .trigger = 300});
    std::vector<Target*> made;
    for (GameObject* o : objectList.slots)
      if (auto* t = dynamic_cast<Target*>(o); t && !dynamic_cast<PodCraftPod*>(t)) made.push_back(t);
    ASSERT_EQ(made.size(), 1U) << c.type;
    EXPECT_TRUE(typeid(*made[0]) == c.made) << c.type;
    EXPECT_EQ(made[0]->x, 140);
    // Each flyer starts at the record's x and at y −20.
    EXPECT_EQ(made[0]->y, -20);
    if (c.variant >= 0) {
      EXPECT_EQ(dynamic_cast<BurstShooter*>(made[0])->variant, c.variant);
    }
    clearFlyers();
  }
}

TEST_F(Stage6AirEnemyTest, NoFlyerIsMadeIntoAFullTable) {
  fillTargetTable();
  const auto before = listSnapshot();
  // Every type the spawner makes is tried against the full table, then each directly spawned kind.
  for (int32_t type : {0, 1, 2, 3, 4, 6, 7, 8}) spawnStage6Object({.type = type, .x = 140, .trigger = 300});
  EXPECT_EQ(spawn<HomingFlyer>(100, -20), nullptr);
  EXPECT_EQ(spawn<SpreadShooter>(100, -20), nullptr);
  EXPECT_EQ(spawn<PodCraft>(100, -20), nullptr);
  // The object list must be exactly as before: nothing was made or listed.
  EXPECT_EQ(listSnapshot(), before);
}

}  // namespace
