// The guided and salvo weapons: the round-robin target choice, homing and arc missiles, homing
// lasers, their launchers and pools, and launches that find the list full.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "engine/direction.h"
#include "player/launchers.h"
#include "player/shots.h"
#include "tests/unit/player_support.h"

namespace {

using GuidedTest = ShipTest;

// Fills every free list slot from `first`; the fillers go with the test's teardown or by free().
std::vector<Probe*> fillFrom(int32_t first) {
  // Occupied slots are skipped, so objects already listed keep their places and only the gaps from
  // `first` to kObjectSlots - 1 get a Probe.
  std::vector<Probe*> fillers;
  for (int32_t i = first; i < kObjectSlots; ++i) {
    if (objectList.slots[i]) continue;
    fillers.push_back(new Probe);
    objectList.addFrom(i, fillers.back());
  }
  return fillers;
}
// Each filler is unlisted before it is deleted, so the list keeps no pointer to freed memory.
// Clearing the vector makes a second call do nothing.
void freeAll(std::vector<Probe*>& fillers) {
  for (Probe* p : fillers) {
    objectList.remove(p);
    delete p;
  }
  fillers.clear();
}

// A laser taken off as when it ends: head and tails unlisted, idle.
void land(HomingLaser& laser) {
  // Every tail is unlisted along with the head, and active drops to 0, so the launcher counts this
  // laser as idle again.
  objectList.remove(&laser);
  for (const GameObject& tail : laser.tails) objectList.remove(&tail);
  laser.active = 0;
}

// Counts the members whose active is nonzero; it works on any range with begin and end, such as a
// launcher's fixed arrays.
int32_t activeCount(const auto& pool) {
  return static_cast<int32_t>(std::count_if(std::begin(pool), std::end(pool), [](const auto& p) { return p.active; }));
}

// Each case seeds the table with Dummies at `occupied`, then checks the pick and the cursor it
// leaves. The search starts at the cursor itself, as {5} from 5 picks 5, and wraps round, as {3}
// from 5 picks 3. The cursor ends one past the pick, and 49 is followed by 0. An empty table gives
// -1 and still moves the cursor from 49 to 0.
TEST_F(GuidedTest, PickTargetTakesTheNextOccupiedSlotRoundTheTable) {
  const struct {
    std::vector<int32_t> occupied;
    int32_t cursor, picked, cursorAfter;
  } cases[] = {{{3, 7}, 5, 7, 8}, {{3}, 5, 3, 4}, {{}, 49, -1, 0}, {{49}, 49, 49, 0}, {{5}, 5, 5, 6}};
  for (const auto& c : cases) {
    for (int32_t slot : c.occupied) targetTable.slots[slot] = new Dummy;
    int32_t cursor = c.cursor;
    EXPECT_EQ(pickTarget(cursor), c.picked) << c.cursor;
    EXPECT_EQ(cursor, c.cursorAfter) << c.cursor;
    // Rebuilding the fixture drops this case's Dummies and resets the table, so the next case
    // starts empty.
    TearDown();
    SetUp();
  }
}

TEST_F(GuidedTest, AHomingMissileAcceleratesAimsThenHomesEveryThirdFrame) {
  Player* ship = flyingShip(1, 1, 0, 160, 30);
  HomingMissile& m = ship->homingMissileLauncher.missiles[0];
  // Down from (160, 150) with its aim point straight above: it turns 10 steps, 12 to 2, and
  // flies on up and to the right.
  m.launch(12, 160, 150, 160, 140);
  ASSERT_EQ(m.active, 1);
  std::vector<int32_t> turns;
  Dummy* late = nullptr;
  for (int f = 1; f <= 22; ++f) {
    // The turn is found by comparing direction with its value before the frame; the velocity
    // checks also use that earlier direction.
    const int32_t before = m.direction, x0 = m.x, y0 = m.y;
    frame();
    ASSERT_EQ(m.active, 1) << f;
    if (f == 1) {
      EXPECT_EQ(m.x - x0, 0);
      EXPECT_EQ(m.y - y0, 3);
    }
    // The speed grows by 2 a frame and the velocity follows the direction before the turn,
    // truncated toward zero.
    EXPECT_EQ(m.speed, 20 + 2 * f);
    // Speed starts at 20 and gains 2 a frame, so it is 22 after frame 1. Each axis is the table
    // entry times speed over 20, with integer division truncating.
    EXPECT_EQ(m.vx, directionDx[before] * m.speed / 20) << f;
    EXPECT_EQ(m.vy, directionDy[before] * m.speed / 20) << f;
    if (m.direction != before) turns.push_back(f);
    if (f == 10) {
      EXPECT_EQ(m.direction, 2);
    }
    // No target exists until frame 12, so the missile flies straight from frame 11. The Dummy
    // added here is picked up on frame 13, and the turns resume at 14, 17 and 20.
    if (f == 12) {
      EXPECT_EQ(m.target, -1);
      late = new Dummy(20, 120);
      ASSERT_NE(targetTable.add(late), 0);
    }
    if (f == 13) {
      EXPECT_EQ(m.target, 0) << "taken at the next update";
    }
  }
  // Every frame while aiming, nothing while no target, then every third frame.
  EXPECT_EQ(turns, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 17, 20}));
}

TEST_F(GuidedTest, AHomingMissileHitsOnceAndTwoMissilesShareOutTheTargets) {
  Player* ship = flyingShip(1, 1, 0, 160, 30);
  auto* first = new Dummy(60, 150);
  auto* second = new Dummy(260, 150);
  ASSERT_NE(targetTable.add(first), 0);
  ASSERT_NE(targetTable.add(second), 0);
  HomingMissile* m = ship->homingMissileLauncher.missiles;
  // The two launches take slots 0 and 1 in turn, so each missile gets its own target.
  m[0].launch(14, 60, 150, 0, 0);
  m[1].launch(10, 100, 100, 0, 0);
  EXPECT_EQ(m[0].target, 0);
  EXPECT_EQ(m[1].target, 1);
  frame();
  // One frame brings a single hit of 30. The missile goes idle and leaves the list, with one crash
  // sound and one HitBurst moving (-2, 3).
  EXPECT_EQ(first->damage(), std::vector<int32_t>{30});
  EXPECT_EQ(m[0].active, 0);
  EXPECT_EQ(slotOf(&m[0]), -1);
  EXPECT_EQ(sounds(kSoundCrash, kWeaponVoice), 1);
  const auto bursts = listed<HitBurst>();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->vx, -2);
  EXPECT_EQ(bursts[0]->vy, 3);
}

TEST_F(GuidedTest, TheSalvoLaunchesItsPairsAndWaitsForAllSix) {
  Player* ship = flyingShip(1, 1, 0, 160, 150);
  HomingMissileLauncher& launcher = ship->homingMissileLauncher;
  launcher.setLevel(3);
  std::vector<int32_t> active;
  for (int call = 1; call <= 8; ++call) {
    // At level 3 a pair goes out on every other call until all six fly, and later calls add
    // nothing.
    launcher.fire(160, 158);
    active.push_back(activeCount(launcher.missiles));
  }
  EXPECT_EQ(active, (std::vector<int32_t>{2, 2, 4, 4, 6, 6, 6, 6}));
  // The pool is the launcher's own: what flies is its six members, listed from 300.
  std::set<const GameObject*> pool, flying;
  for (const HomingMissile& m : launcher.missiles) pool.insert(&m);
  for (HomingMissile* m : listed<HomingMissile>()) flying.insert(m);
  EXPECT_EQ(flying, pool);
  // Missiles are listed from slot 300, so the last of the six sits at 300 or above.
  EXPECT_GE(slotOf(&launcher.missiles[5]), 300);
  // Five down; the salvo waits for the sixth, then starts anew in the same call.
  for (int i = 0; i < 5; ++i) {
    objectList.remove(&launcher.missiles[i]);
    launcher.missiles[i].active = 0;
  }
  // With one missile still flying, state stays at 6 and nothing launches.
  launcher.fire(160, 158);
  EXPECT_EQ(launcher.state, 6);
  objectList.remove(&launcher.missiles[5]);
  launcher.missiles[5].active = 0;
  // Once the sixth is down, the same call restarts the salvo. State becomes 1, and the first pair
  // launches with directions 14 and 10, the second aimed at x 250.
  launcher.fire(160, 158);
  EXPECT_EQ(launcher.state, 1);
  EXPECT_EQ(launcher.missiles[0].active, 1);
  EXPECT_EQ(launcher.missiles[0].direction, 14);
  EXPECT_EQ(launcher.missiles[1].direction, 10);
  EXPECT_EQ(launcher.missiles[1].aimX, 250);

  const struct {
    int32_t level;
    std::vector<int32_t> states;
  } levels[] = {{0, {2, 4, 6, 2}}, {1, {1, 2, 4, 6}}, {2, {1, 2, 3, 4, 6}}};
  for (const auto& l : levels) {
    HomingMissileLauncher fresh;
    fresh.setLevel(l.level);
    std::vector<int32_t> states;
    for (size_t call = 0; call < l.states.size(); ++call) {
      fresh.fire(160, 158);
      states.push_back(fresh.state);
    }
    EXPECT_EQ(states, l.states) << "level " << l.level;
    // Anything these local launchers listed is removed before they leave scope, so the list holds
    // no pointer to them.
    for (const HomingMissile& m : fresh.missiles) objectList.remove(&m);
  }
}

TEST_F(GuidedTest, AnArcVolleyDropsAndClimbsFasterAndWaitsForAllToGo) {
  Player* ship = flyingShip(1, 1, 0, 160, 150);
  ArcMissileLauncher& launcher = ship->arcMissileLauncher;
  launcher.setLevel(2);
  launcher.fire(160, 150);
  const struct {
    int32_t index, x, y, pattern;
  } launched[] = {{3, 155, 142, 2}, {2, 165, 142, 3}, {1, 158, 134, 0}, {0, 162, 134, 1}};
  for (const auto& l : launched) {
    const ArcMissile& m = launcher.missiles[l.index];
    EXPECT_EQ(m.active, 1) << l.index;
    EXPECT_EQ(m.x, l.x) << l.index;
    EXPECT_EQ(m.y, l.y) << l.index;
    EXPECT_EQ(m.pattern, l.pattern) << l.index;
    EXPECT_EQ(m.power, 50);
  }
  // Missile 3 is listed first, so it lies below the others.
  EXPECT_LT(slotOf(&launcher.missiles[3]), slotOf(&launcher.missiles[0]));
  EXPECT_EQ(activeCount(launcher.missiles), 4);

  ArcMissile& m = launcher.missiles[0];
  std::vector<int32_t> vy;
  int frames = 0;
  int32_t lastY = 0;
  // The 100-frame bound stops the loop if the missile never leaves.
  while (m.active && frames < 100) {
    lastY = m.y;
    frame();
    ++frames;
    if (frames <= 10) vy.push_back(m.vy);
    if (frames == 1) {
      // One of the volley has gone; holding fire launches nothing while the others fly.
      objectList.remove(&launcher.missiles[3]);
      launcher.missiles[3].active = 0;
      launcher.fire(160, 150);
      EXPECT_EQ(launcher.missiles[3].active, 0);
      EXPECT_EQ(m.climb, 41);
    }
  }
  // vy grows by one every few frames, from -8 to -10, as it climbs faster.
  EXPECT_EQ(vy, (std::vector<int32_t>{-8, -8, -8, -8, -9, -9, -9, -9, -9, -10}));
  // lastY is the position before the final frame, so the missile was already above -20 while still
  // active.
  EXPECT_LT(lastY, -20) << "removed only once above y -20";
  while (activeCount(launcher.missiles) > 0 && frames < 200) {
    frame();
    ++frames;
  }
  // Only after every missile of the volley is inactive does fire launch again.
  launcher.fire(160, 150);
  EXPECT_EQ(m.active, 1) << "a new volley once all have gone";
}

TEST_F(GuidedTest, HomingLasersLaunchByLevelWhenTheirLasersAreIdle) {
  const struct {
    int32_t level;
    std::vector<int32_t> directions;
  } cases[] = {{1, {0}}, {2, {22, 2}}, {3, {0, 22, 2}}, {4, {22, 2, 20, 4}}};
  for (const auto& c : cases) {
    Player* ship = flyingShip(1, 1, 0, 160, 150);
    HomingLaserLauncher& launcher = ship->homingLaserLauncher;
    launcher.setLevel(c.level);
    launcher.fire(160, 158, 1);
    EXPECT_EQ(sounds(kSoundLaser, kBeamVoice), 1);
    for (size_t i = 0; i < 4; ++i) {
      const HomingLaser& laser = launcher.lasers[i];
      const bool launched = i < c.directions.size();
      ASSERT_EQ(laser.active, launched ? 1 : 0) << c.level << " " << i;
      if (!launched) continue;
      const int32_t d = c.directions[i];
      EXPECT_EQ(laser.direction, d);
      // Launch speed is 9/2 of the direction's unit step, truncated. Every laser starts at (160,
      // 142), 16 above the fire point, with its tails listed from slot 200.
      EXPECT_EQ(laser.vx, directionDx[d] * 9 / 2);
      EXPECT_EQ(laser.vy, directionDy[d] * 9 / 2);
      EXPECT_EQ(laser.x, 160);
      EXPECT_EQ(laser.y, 142);
      for (const GameObject& tail : laser.tails) EXPECT_GE(slotOf(&tail), 200);
    }
    // While any of its lasers flies, the level fires nothing.
    launcher.fire(160, 158, 1);
    // The sound count stays at 1, showing that the second call launched nothing.
    EXPECT_EQ(sounds(kSoundLaser, kBeamVoice), 1);
    TearDown();
    SetUp();
  }
  // Level 1 needs only laser 0.
  Player* ship = flyingShip(1, 1, 0, 160, 150);
  HomingLaserLauncher& launcher = ship->homingLaserLauncher;
  launcher.setLevel(4);
  launcher.fire(160, 158, 1);
  // Laser 0 is landed while lasers 1 to 3 still fly, and level 1 fires anyway, so a level waits
  // only on the lasers it uses.
  land(launcher.lasers[0]);
  launcher.setLevel(1);
  launcher.fire(160, 158, 1);
  EXPECT_EQ(sounds(kSoundLaser, kBeamVoice), 2);
}

TEST_F(GuidedTest, AHomingLaserTurnsEverySecondFrameAtMostTwentyTimes) {
  Player* ship = flyingShip(1, 1, 0, 160, 150);
  HomingLaser& laser = ship->homingLaserLauncher.lasers[0];
  auto* target = new Dummy(160, 300);
  ASSERT_NE(targetTable.add(target), 0);
  // The launch takes the one listed target, slot 0, at once.
  laser.launch(0, 60, 150, 1);
  ASSERT_EQ(laser.target, 0);
  std::vector<int32_t> turns;
  for (int f = 1; f <= 60 && laser.active; ++f) {
    // The target keeps a quarter turn to the laser's right, so it never stops turning.
    const int32_t right = (laser.direction + 6) % kDirections;
    target->setPosition(laser.x + 30 * directionDx[right], laser.y + 30 * directionDy[right]);
    const int32_t before = laser.direction;
    frame();
    if (laser.direction != before) turns.push_back(f);
    // The tails trail the head, one frame apart.
    if (laser.active) {
      EXPECT_EQ(laser.tails[0].x, laser.x);
    }
  }
  std::vector<int32_t> expected;
  for (int f = 2; f <= 40; f += 2) expected.push_back(f);
  // Turns come on even frames only and stop after the 20th turn at frame 40. The target is never
  // reached.
  EXPECT_EQ(turns, expected);
  EXPECT_TRUE(target->damage().empty());
}

class HomingLaserBurstTest : public ShipTest {
 protected:
  // profile_ can be changed by a case, and the next SetUp builds the stage from it.
  StageBuild profile() const override { return profile_; }
  StageBuild profile_ = kStage2;
};

// Three effects a burst frame in stages 2 and 6, two in stage 5.
TEST_F(HomingLaserBurstTest, AHitScoresFiveHundredAndBurnsWithTheProgramsEffects) {
  const struct {
    const StageBuild* profile;
    std::multiset<ShipEffect> perFrame;
  } cases[] = {
      {&kStage2, {ShipEffect::explosionF, ShipEffect::wobbleSpark, ShipEffect::particle}},
      {&kStage5, {ShipEffect::explosionE, ShipEffect::wobbleSpark}},
      {&kStage6, {ShipEffect::explosionF, ShipEffect::wobbleSpark, ShipEffect::particle}},
  };
  for (const auto& c : cases) {
    // The profile is set before TearDown and SetUp so the rebuilt fixture uses this case's stage.
    profile_ = *c.profile;
    TearDown();
    SetUp();
    // The ship and the launch both belong to player 2, so the 500 for the hit goes to p2Score.
    Player* ship = flyingShip(2, 1, 0, 160, 190);
    HomingLaser& laser = ship->homingLaserLauncher.lasers[0];
    auto* target = new Dummy(160, 130);
    ASSERT_NE(targetTable.add(target), 0);
    laser.launch(0, 160, 190, 2);
    std::multiset<ShipEffect> made;
    int frames = 0;
    while (laser.active && frames < 20) {
      // Only the effects of this frame are counted: the earlier ones go.
      for (GameObject* object : objectList.slots) {
        if (!shipEffectOf(object)) continue;
        objectList.remove(object);
        delete object;
      }
      frame();
      ++frames;
      for (ShipEffect e : effects()) made.insert(e);
    }
    EXPECT_EQ(target->damage(), std::vector<int32_t>{50});
    EXPECT_EQ(p2Score, 500);
    std::multiset<ShipEffect> fourFrames;
    // The burst lasts four frames, each making the stage's set of effects once, with one crash
    // sound per frame.
    for (int k = 0; k < 4; ++k) fourFrames.insert(c.perFrame.begin(), c.perFrame.end());
    EXPECT_EQ(made, fourFrames);
    EXPECT_EQ(sounds(kSoundCrash, kWeaponVoice), 4);
    // Once the burst ends, every tail is off the list.
    for (const GameObject& tail : laser.tails) EXPECT_EQ(slotOf(&tail), -1);
  }
}

TEST_F(GuidedTest, EveryLauncherFiresAgainOnceTheListHasRoom) {
  const struct {
    const char* what;
    std::function<void(Player&)> fire;
    std::function<int32_t(Player&)> active;
  } cases[] = {
      {"arc missiles", [](Player& s) { s.arcMissileLauncher.fire(160, 150); },
       [](Player& s) { return activeCount(s.arcMissileLauncher.missiles); }},
      {"homing missiles", [](Player& s) { s.homingMissileLauncher.fire(160, 158); },
       [](Player& s) { return activeCount(s.homingMissileLauncher.missiles); }},
      {"homing lasers", [](Player& s) { s.homingLaserLauncher.fire(160, 158, 1); },
       [](Player& s) { return activeCount(s.homingLaserLauncher.lasers); }},
  };
  for (const auto& c : cases) {
    Player* ship = flyingShip(1, 1, 0, 160, 150);
    // Slots from 200 up are filled, where tails and missiles are listed, so every launch finds no
    // room.
    std::vector<Probe*> fillers = fillFrom(200);
    // Held fire: the salvo runs through its steps to its wait.
    for (int call = 0; call < 4; ++call) c.fire(*ship);
    EXPECT_EQ(c.active(*ship), 0) << c.what;
    freeAll(fillers);
    // One call after the fillers are freed is enough to launch.
    c.fire(*ship);
    EXPECT_GT(c.active(*ship), 0) << c.what;
    TearDown();
    SetUp();
  }
}

TEST_F(GuidedTest, TheShipFiresItsGuidedWeapons) {
  const struct {
    const char* what;
    int32_t mainWeapon, sideWeapon;
    bool pressFire;
    std::function<int32_t(Player&)> active;
    int32_t flying;
  } cases[] = {
      {"homing lasers on a press", 1, 2, true, [](Player& s) { return activeCount(s.homingLaserLauncher.lasers); }, 1},
      {"arc missiles while held", 0, 0, false, [](Player& s) { return activeCount(s.arcMissileLauncher.missiles); }, 2},
      {"homing missiles while held", 0, 1, false,
       [](Player& s) { return activeCount(s.homingMissileLauncher.missiles); }, 2},
  };
  for (const auto& c : cases) {
    Player* ship = flyingShip(1, 1, 0, 160, 150);
    ship->mainWeapon = c.mainWeapon;
    ship->sideWeapon = c.sideWeapon;
    // Homing lasers need a fresh press. The missiles fire while the button is held, and one frame
    // puts two in the air.
    if (c.pressFire)
      press(kFire);
    else
      hold(kFire, true);
    frame();
    EXPECT_EQ(c.active(*ship), c.flying) << c.what;
    TearDown();
    SetUp();
  }
}

}  // namespace
