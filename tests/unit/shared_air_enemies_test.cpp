// The flying enemies stage 6 shares with the later programs: the aimed shooter, the burst
// shooter, the sliding gunner with its gun, and the gunship in both its builds.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "effects/death_effects.h"
#include "enemies/aimed_shooter.h"
#include "enemies/burst_shooter.h"
#include "enemies/gunship.h"
#include "enemies/sliding_gunner.h"
#include "engine/direction.h"
#include "sortie6/stage6_art.h"
#include "tests/unit/flyer_test_support.h"

namespace {

using SharedAirEnemyTest = FlyerTest;

// The y move of every frame of an animation run from step 0 as the object list runs it: the
// step set at the start shows `shown` − 1 more frames, every later step `shown`.
std::vector<int32_t> expectedMoves(const std::vector<int32_t>& dy, const std::vector<int32_t>& shown, size_t frames) {
  std::vector<int32_t> moves;
  for (size_t k = 0; moves.size() < frames; ++k) {
    const size_t s = std::min(k, dy.size() - 1);
    for (int32_t f = k == 0 ? 1 : 0; f < shown[s] && moves.size() < frames; ++f) moves.push_back(dy[s]);
  }
  return moves;
}

std::vector<int32_t> runMoves(GameObject& o, size_t frames, int32_t& dx) {
  std::vector<int32_t> moves;
  const int32_t x0 = o.x;
  for (size_t f = 0; f < frames; ++f) {
    const int32_t y = o.y;
    objectList.runFrame();
    moves.push_back(o.y - y);
  }
  dx = o.x - x0;
  return moves;
}

TEST_F(SharedAirEnemyTest, ABurstsBlastTumblesByItsFirstTwoDrawsAfterItsSparks) {
  const struct {
    const char* what;
    void (*burst)(int32_t, int32_t);
  } cases[] = {{"debris burst", debrisBurst}, {"spark burst", sparkBurst}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // However many draws the chunk and the sparks take, the blast's are the last two:
    // vertical, then horizontal.
    int32_t firstDraws = 0;
    {
      dosSrand(7);
      c.burst(100, 100);
      const int32_t after = dosRand();
      dosSrand(7);
      while (dosRand() != after) ++firstDraws;
      dropEffects();
    }
    const int32_t blastDraw = firstDraws - 2;
    scriptRandom([&] {
      for (int32_t i = 0; i < blastDraw; ++i) dosRand();
      return dosRand() % 9 == 0 && dosRand() % 9 == 7;
    });
    c.burst(100, 100);
    const std::vector<ExplosionE*> blasts = listed<ExplosionE>();
    ASSERT_EQ(blasts.size(), 1U);
    EXPECT_EQ(blasts[0]->vy, -4);
    EXPECT_EQ(blasts[0]->vx, 3);
    EXPECT_EQ(listed<Particle>().size(), 1U);
    dropEffects();
  }
}

// --- AimedShooter -------------------------------------------------------------------------

TEST_F(SharedAirEnemyTest, AnAimedShooterSwoopsAwayFromItsSideOfTheCentre) {
  const std::vector<int32_t> dy{8, 7, 6, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6};
  const std::vector<int32_t> shown{4, 4, 7, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  const struct {
    int32_t x, facing, dx;
  } cases[] = {{cameraX + 127, 0, 1}, {cameraX + 128, 0, 1}, {cameraX + 129, 1, -1}};
  for (const auto& c : cases) {
    AimedShooter* a = spawn<AimedShooter>(c.x, -20);
    ASSERT_NE(a, nullptr);
    EXPECT_LE(a->step, 2);
    EXPECT_EQ(a->facing, c.facing) << c.x;
    EXPECT_EQ(a->hitPoints, 10);
    EXPECT_EQ(a->castsShadow(), false);
    a->setAnimStep(0);
    int32_t dx = 0;
    EXPECT_EQ(runMoves(*a, 60, dx), expectedMoves(dy, shown, 60)) << c.x;
    EXPECT_EQ(dx, 60 * c.dx);
    clearFlyers();
  }
}

TEST_F(SharedAirEnemyTest, AnAimedShooterTakesItsTargetFromThePlayersPresent) {
  const struct {
    bool one, two;
    int32_t target;
  } cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 1}};
  for (const auto& c : cases) {
    player1 = c.one ? presentShip(1) : nullptr;
    player2 = c.two ? presentShip(2) : nullptr;
    AimedShooter* a = spawn<AimedShooter>(100, -20);
    EXPECT_EQ(a->targetPlayer, c.target);
    emptyTargetTable();
    delete player1;
    delete player2;
    player1 = player2 = nullptr;
  }
  // Both present: the step and then the player, drawn in that order.
  player1 = presentShip(1);
  player2 = presentShip(2);
  for (int32_t want = 0; want < 2; ++want) {
    scriptRandom([&] { return dosRand() % 3 == 2 && dosRand() % 2 == want; });
    AimedShooter* a = spawn<AimedShooter>(100, -20);
    EXPECT_EQ(a->step, 2);
    EXPECT_EQ(a->targetPlayer, want);
    emptyTargetTable();
  }
}

TEST_F(SharedAirEnemyTest, AnAimedShooterFiresOnceOnTheFirstFrameOfStepThree) {
  // Ship positions relative to where the shooter stands when it fires; none for no ship.
  const struct {
    const char* what;
    bool ship;
    int32_t dx, dy;
    int32_t direction;
  } cases[] = {
      {"a ship to its right", true, 100, 0, 6},
      {"a ship below and left", true, -60, 60, 15},
      {"no ship", false, 0, 0, 12},
      {"a ship right where it is", true, 0, 0, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AimedShooter* a = spawn<AimedShooter>(100, 40);
    a->targetPlayer = 0;
    a->setAnimStep(2);
    a->stepTicks = a->animation[2].ticks;  // the next frame enters step 3
    const int32_t fireX = 100 + a->animation[3].dx, fireY = 40 + a->animation[3].dy;
    if (c.ship) {
      player1 = presentShip(1);
      player1->setPosition(fireX + c.dx, fireY + c.dy);
      player1->setVisible(0);  // can stand on the shooter without touching it
    }
    objectList.runFrame();
    ASSERT_EQ(a->step, 3);
    const std::vector<EnemyBullet*> shots = bullets();
    ASSERT_EQ(shots.size(), 1U);
    const DirectionStep d = directionStep(c.direction);
    EXPECT_EQ(shots[0]->x, fireX);
    EXPECT_EQ(shots[0]->y, fireY);
    EXPECT_EQ(shots[0]->vx, d.dx);
    EXPECT_EQ(shots[0]->vy, d.dy);
    EXPECT_EQ(shots[0]->animation, enemyArt.aimedShooter.bullet);
    // Never again, however long it flies.
    for (int32_t frame = 0; frame < 40 && !listed<AimedShooter>().empty(); ++frame) {
      a->setPosition(100, 40);
      objectList.runFrame();
    }
    EXPECT_EQ(bullets().size(), 1U);
    clearFlyers();
    delete player1;
    player1 = nullptr;
  }
}

TEST_F(SharedAirEnemyTest, AnAimedShooterBreaksUpWithHalfItsStepsMotion) {
  // The blast's speed is half the step's, toward zero.
  const struct {
    int32_t x, step, vx, vy;
  } cases[] = {{100, 0, 0, 4}, {200, 2, 0, 3}, {200, 12, 0, -1}, {100, 15, 0, -3}};
  for (const auto& c : cases) {
    AimedShooter* a = spawn<AimedShooter>(c.x, 60);
    a->setAnimStep(c.step);
    a->hit(9);
    EXPECT_EQ(breakUpEffects(), (std::vector<size_t>{0, 0, 0, 0, 0}));
    a->hit(1);
    EXPECT_TRUE(listed<AimedShooter>().empty());
    EXPECT_EQ(breakUpEffects(), kFourBursts);
    const ExplosionB* blast = listed<ExplosionB>()[0];
    EXPECT_EQ(blast->vx, c.vx) << c.step;
    EXPECT_EQ(blast->vy, c.vy) << c.step;
    EXPECT_EQ(blast->x, c.x);
    dropEffects();
  }
}

TEST_F(SharedAirEnemyTest, RammingAShipKillsTheSmallCrafts) {
  const struct {
    const char* what;
    std::function<Target*()> make;
  } cases[] = {
      {"aimed shooter", [] { return spawn<AimedShooter>(160, 100); }},
      {"diving burst shooter", [] { return spawn<BurstShooter>(160, 100, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    player1 = shipAt(1, 160, 100);
    Target* craft = c.make();
    craft->setAnimStep(0);
    craft->setAnimated(0);
    objectList.runFrame();
    EXPECT_TRUE(tookTouch(player1));
    EXPECT_TRUE(listed<AimedShooter>().empty() && listed<BurstShooter>().empty());
    EXPECT_EQ(breakUpEffects(), kFourBursts);
    clearFlyers();
    delete player1;
    player1 = nullptr;
  }
}

// --- BurstShooter -------------------------------------------------------------------------

TEST_F(SharedAirEnemyTest, ABurstShooterFiresThreeRestingShotsFiveFramesApart) {
  const struct {
    int32_t kind, variant, y;
    std::vector<int32_t> frames;
  } cases[] = {{0, 0, -20, {10, 15, 20}}, {1, 1, 200, {40, 45, 50}}, {7, 1, 200, {40, 45, 50}}};
  for (const auto& c : cases) {
    BurstShooter* b = spawn<BurstShooter>(160, c.y, c.kind);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->variant, c.variant);
    EXPECT_EQ(b->hitPoints, 30);
    EXPECT_EQ(b->castsShadow(), false);
    std::vector<int32_t> fired;
    for (int32_t frame = 1; frame <= 55; ++frame) {
      const size_t before = bullets().size();
      objectList.runFrame();
      ASSERT_FALSE(listed<BurstShooter>().empty()) << frame;
      if (bullets().size() <= before) continue;
      fired.push_back(frame);
      // The newest shot rests at (x, y + 5) in its flash.
      bool found = false;
      for (EnemyBullet* s : bullets())
        if (s->stepTicks == 0 && s->step == 0 && s->x == b->x && s->y == b->y + 5) found = true;
      EXPECT_TRUE(found) << frame;
    }
    EXPECT_EQ(fired, c.frames) << c.kind;
    // The shot flashes two frames where it was made, then falls 6 a frame.
    clearFlyers();
  }
  EnemyBullet* shot = EnemyBullet::spawnResting(160, 100, enemyArt.burstShooter.shot);
  std::vector<int32_t> ys;
  for (int32_t frame = 0; frame < 4; ++frame) {
    objectList.runFrame();
    ys.push_back(shot->y);
  }
  EXPECT_EQ(ys, (std::vector<int32_t>{100, 106, 112, 118}));
}

TEST_F(SharedAirEnemyTest, ABurstShooterLeavesPastItsWiderBounds) {
  // Positions given before a frame in which it does not move (animation held).
  const struct {
    int32_t x, y;
    bool stays;
  } cases[] = {{-40, 100, true}, {-41, 100, false}, {360, 100, true}, {361, 100, false},
               {160, -40, true}, {160, -41, false}, {160, 220, true}, {160, 221, false}};
  for (const auto& c : cases) {
    BurstShooter* b = spawn<BurstShooter>(c.x, c.y, 0);
    b->setAnimated(0);
    objectList.runFrame();
    EXPECT_EQ(!listed<BurstShooter>().empty(), c.stays) << c.x << ", " << c.y;
    emptyTargetTable();
  }
  // Rising from y −20 it passes −40 on its third frame, without having fired.
  BurstShooter* b = spawn<BurstShooter>(160, -20, 1);
  std::vector<int32_t> ys;
  for (int32_t frame = 0; frame < 3; ++frame) {
    objectList.runFrame();
    if (listed<BurstShooter>().empty()) break;
    ys.push_back(b->y);
  }
  EXPECT_EQ(ys, (std::vector<int32_t>{-28, -36}));
  EXPECT_TRUE(listed<BurstShooter>().empty());
  EXPECT_TRUE(bullets().empty());
}

TEST_F(SharedAirEnemyTest, ARisingBurstShooterCannotRamUntilItsFourthStep) {
  BurstShooter* b = spawn<BurstShooter>(160, 220, 1);
  player1 = shipAt(1, 160, 220);
  int32_t touchedOn = -1;
  for (int32_t frame = 1; frame <= 40 && touchedOn < 0; ++frame) {
    player1->setPosition(b->x, b->y);  // it moves less than its half height in a frame
    objectList.runFrame();
    if (tookTouch(player1))
      touchedOn = frame;
    else
      ASSERT_LT(b->step, 3) << frame;
  }
  // Steps 0-2 last 8 (the set step's remainder), 8 and 7 frames.
  EXPECT_EQ(touchedOn, 24);
  EXPECT_TRUE(listed<BurstShooter>().empty());
  EXPECT_EQ(breakUpEffects(), kFourBursts);
  EXPECT_EQ(listed<ExplosionB>()[0]->vy, 1);
}

// --- SlidingGunner ------------------------------------------------------------------------

TEST_F(SharedAirEnemyTest, ASlidingGunnerSlidesTowardTheCentre) {
  const struct {
    int32_t x, direction;
  } cases[] = {{cameraX + 60, 1}, {cameraX + 128, 1}, {cameraX + 129, -1}, {cameraX + 220, -1}};
  for (const auto& c : cases) {
    SlidingGunner* g = spawn<SlidingGunner>(c.x, -20);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->slideDirection, c.direction) << c.x;
    EXPECT_EQ(g->hitPoints, 100);
    // Down and slowing, hovering while it slides 48 pixels, then falling away.
    const std::vector<int32_t> dy{4, 3, 1, 0, -1, 0, 1, 2, 3, 4};
    const std::vector<int32_t> shown{6, 16, 16, 16, 16, 16, 16, 21, 11, 101};
    int32_t dx = 0;
    EXPECT_EQ(runMoves(*g, 150, dx), expectedMoves(dy, shown, 150));
    EXPECT_EQ(dx, 48 * c.direction);
    clearFlyers();
  }
}

TEST_F(SharedAirEnemyTest, ASlidingGunnersGunOpensFiresTwiceAndLeaves) {
  SlidingGunner* g = spawn<SlidingGunner>(100, -20);
  int32_t listedAt = -1, unlistedAt = -1;
  std::vector<int32_t> shots;
  int32_t gunSlot = -1;
  for (int32_t frame = 1; frame <= 120; ++frame) {
    const size_t before = bullets().size();
    const int32_t gunStepBefore = g->gun.stepTicks + 100 * g->gun.step;
    objectList.runFrame();
    const int32_t slot = slotOf(&g->gun);
    if (slot >= 0 && listedAt < 0) {
      listedAt = frame;
      gunSlot = slot;
      EXPECT_EQ(g->step, 1);
      EXPECT_LT(slot, slotOf(g));  // drawn over the craft
      // Not run in the frame it is listed.
      EXPECT_EQ(g->gun.stepTicks + 100 * g->gun.step, gunStepBefore);
    }
    if (listedAt > 0 && slot < 0 && unlistedAt < 0) unlistedAt = frame;
    if (bullets().size() > before) {
      shots.push_back(frame);
      EXPECT_EQ(bullets().size() - before, 1U);
      for (EnemyBullet* b : bullets())
        if (b->y == g->y) {
          EXPECT_EQ(b->x, g->x);
          EXPECT_EQ(b->animation, enemyArt.slidingGunner.shot);
        }
    }
  }
  ASSERT_GT(listedAt, 0);
  EXPECT_EQ(listedAt, 6);  // the body's step 1 begins on its sixth frame
  EXPECT_GE(gunSlot, 2);
  EXPECT_EQ(shots, (std::vector<int32_t>{listedAt + 15, listedAt + 30}));
  EXPECT_EQ(unlistedAt, listedAt + 48);
  EXPECT_EQ(g->gunListed, 1);
}

TEST_F(SharedAirEnemyTest, ASlidingGunnerFlashesWhenHitAndBreaksUpAtNothing) {
  SlidingGunner* g = spawn<SlidingGunner>(100, 60);
  g->setAnimated(0);
  g->hit(40);
  EXPECT_EQ(g->frame, enemyArt.slidingGunner.bodyHit);
  objectList.runFrame();
  EXPECT_EQ(g->frame, enemyArt.slidingGunner.bodyHit);
  objectList.runFrame();
  EXPECT_EQ(g->frame, g->animation[g->step].frame);
  g->hit(60);
  EXPECT_TRUE(listed<SlidingGunner>().empty());
  EXPECT_EQ(breakUpEffects(), kFourBursts);
  EXPECT_EQ(listed<ExplosionB>()[0]->vy, 2);
}

// A craft and one of its members, listed, at a moment the game's own timing never reaches: the
// way the craft goes must take the member out of the list before it is deleted (the deletion
// guard stops a debug build otherwise, and the member's slot must be free in every build).
TEST_F(SharedAirEnemyTest, EveryWayACraftGoesTakesItsMembersWithIt) {
  const struct {
    const char* what;
    std::function<GameObject*()> make;  // the member, listed
    std::function<void()> end;          // makes the craft go
  } cases[] = {
      {"a sliding gunner leaving with its gun out",
       [] {
         SlidingGunner* g = spawn<SlidingGunner>(100, 60);
         g->setAnimStep(1);
         objectList.runFrame();  // lists the gun
         g->setPosition(341, 60);
         return static_cast<GameObject*>(&g->gun);
       },
       [] { objectList.runFrame(); }},
      {"a sliding gunner shot down with its gun out",
       [] {
         SlidingGunner* g = spawn<SlidingGunner>(100, 60);
         g->setAnimStep(1);
         objectList.runFrame();
         return static_cast<GameObject*>(&g->gun);
       },
       [] { listed<SlidingGunner>()[0]->hit(100); }},
      {"a gunship leaving while it glows",
       [] {
         Gunship* s = spawn<Gunship>(160, 60);
         s->age = 100;
         s->bursting = 0;
         objectList.runFrame();
         s->setPosition(400, 60);
         return static_cast<GameObject*>(&s->glow);
       },
       [] {
         listed<Gunship>()[0]->bursting = 0;
         objectList.runFrame();
       }},
      {"a gunship wreck blowing apart with its glow left listed",
       [] {
         Gunship* s = spawn<Gunship>(160, 60);
         s->age = 100;
         s->bursting = 0;
         objectList.runFrame();
         s->hit(500);
         objectList.add(&s->glow);  // as if its death had not taken it out
         s->setPosition(160, 400);  // ends at once
         return static_cast<GameObject*>(&s->glow);
       },
       [] { objectList.runFrame(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* member = c.make();
    const int32_t slot = slotOf(member);
    ASSERT_GE(slot, 0);
    c.end();
    EXPECT_TRUE(listed<SlidingGunner>().empty() && listed<Gunship>().empty());
    EXPECT_EQ(objectList.slots[slot], nullptr);
    clearFlyers();
  }
}

// --- Gunship ------------------------------------------------------------------------------

TEST_F(SharedAirEnemyTest, TheGlowingGunshipShowsItsGlowOnlyOnPatrol) {
  Gunship* s = spawn<Gunship>(160, -20);
  EXPECT_EQ(s->castsShadow(), false);
  EXPECT_EQ(s->glow.blinking, 1);
  std::vector<int32_t> glowAges;
  for (int32_t frame = 1; frame <= 260; ++frame) {
    s->bursting = 0;
    objectList.runFrame();
    const int32_t slot = slotOf(&s->glow);
    if (slot >= 0) {
      glowAges.push_back(s->age);
      EXPECT_EQ(s->glow.x, s->x);
      EXPECT_EQ(s->glow.y, s->y);
      EXPECT_LT(slot, slotOf(s));
    }
  }
  ASSERT_FALSE(glowAges.empty());
  EXPECT_EQ(glowAges.front(), 31);
  EXPECT_EQ(glowAges.back(), 249);
  EXPECT_EQ(glowAges.size(), 219U);
  // Seen every other frame: its blink steps as it is drawn.
  Gunship* t = spawn<Gunship>(160, 60);
  t->age = 100;
  std::vector<int32_t> phases;
  for (int32_t frame = 0; frame < 4; ++frame) {
    t->bursting = 0;
    objectList.runFrame();
    phases.push_back(t->glow.blinkPhase);
  }
  EXPECT_NE(phases[0], phases[1]);
  EXPECT_EQ(phases[0], phases[2]);
  EXPECT_NE(phases[2], phases[3]);
}

TEST_F(SharedAirEnemyTest, TheGlowingGunshipsVolleyRestsBelowItsGuns) {
  Gunship* s = spawn<Gunship>(160, 60);
  s->age = 100;
  s->bursting = 1;
  for (int32_t frame = 1; frame <= 10; ++frame) {
    s->setPosition(160, 60);
    objectList.runFrame();
  }
  std::vector<std::pair<int32_t, int32_t>> at;
  for (EnemyBullet* b : bullets()) {
    at.emplace_back(b->x - s->x, b->y - s->y);
    EXPECT_EQ(b->vx, 0);
    EXPECT_EQ(b->vy, 0);
    EXPECT_EQ(b->animation, enemyArt.gunship.volley);
  }
  std::sort(at.begin(), at.end());
  EXPECT_EQ(at, (std::vector<std::pair<int32_t, int32_t>>{{-13, 10}, {13, 10}}));
}

TEST_F(SharedAirEnemyTest, EachBuildsGunshipDiesItsOwnWay) {
  const struct {
    const char* build;
    const StageBuild& profile;
    const EnemyArt& art;
    int32_t chunks, sparks;
    int32_t sinkPerFrame;
    size_t effectsPerFrame;  // listed after one burning frame, the flame included
  } cases[] = {
      {"glowing hull", kStage6, kStage6EnemyArt, 10, 0, 0, 1},
      {"sinking wreck", kStage2, kStage2EnemyArt, 5, 10, 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.build);
    installStageBuild(c.profile);
    installEnemyArt(c.art);
    Gunship* s = spawn<Gunship>(160, 60);
    s->age = 100;
    s->bursting = 0;
    objectList.runFrame();
    const int32_t x = s->x;
    s->hit(500);
    EXPECT_EQ(listed<DebrisChunk>().size(), static_cast<size_t>(c.chunks));
    EXPECT_EQ(listed<WobbleSpark>().size(), static_cast<size_t>(c.sparks));
    EXPECT_EQ(listed<Shrapnel>().size(), 1U);
    EXPECT_EQ(listed<ExplosionA>().size(), 1U);
    EXPECT_EQ(slotOf(&s->glow), -1);
    EXPECT_FALSE(inTable(s));
    dropEffects();
    // Burning frames that do not end it.
    // A burning frame's draws before its chance: the flame's x and y, and the sinking wreck's
    // chunk (four), particle (three) and drift spark (three).
    const auto burnDraws = [&] {
      for (int32_t i = 0; i < (c.sinkPerFrame == 0 ? 2 : 12); ++i) dosRand();
    };
    for (int32_t frame = 1; frame <= 3; ++frame) {
      scriptRandom([&] {
        burnDraws();
        return dosRand() % 20 != 0;
      });
      pc::clearSoundStarts();
      const int32_t y = s->y;
      objectList.runFrame();
      EXPECT_EQ(s->y - y, c.sinkPerFrame);
      EXPECT_EQ(s->x, x);
      EXPECT_EQ(heard({}), c.sinkPerFrame == 0);
      EXPECT_EQ(listed<ExplosionE>().size(), 1U);
      const size_t all = listed<Explosion>().size() + listed<DebrisChunk>().size() + listed<Particle>().size() +
                         listed<DriftSpark>().size();
      EXPECT_EQ(all, c.effectsPerFrame);
      EXPECT_EQ(slotOf(&s->glow), -1);
      dropEffects();
    }
    // Its end, as stage 2's: a great blast, three small ones and an item.
    scriptRandom([&] {
      burnDraws();
      return dosRand() % 20 == 0;
    });
    objectList.runFrame();
    EXPECT_TRUE(listed<Gunship>().empty());
    EXPECT_EQ(listed<ExplosionA>().size(), 1U);
    EXPECT_EQ(listed<ExplosionD>().size(), 3U);
    EXPECT_EQ(listed<PowerUp>().size(), 1U);
    dropEffects();
  }
}

// --- every class ----------------------------------------------------------------------------

TEST_F(SharedAirEnemyTest, NoCraftIsMadeIntoAFullTable) {
  fillTargetTable();
  const auto before = listSnapshot();
  EXPECT_EQ(spawn<AimedShooter>(100, -20), nullptr);
  EXPECT_EQ(spawn<BurstShooter>(100, -20, 0), nullptr);
  EXPECT_EQ(spawn<BurstShooter>(100, -20, 1), nullptr);
  EXPECT_EQ(spawn<SlidingGunner>(100, -20), nullptr);
  EXPECT_EQ(spawn<Gunship>(100, -20), nullptr);
  EXPECT_EQ(listSnapshot(), before);
}

}  // namespace
