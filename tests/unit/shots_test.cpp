// The ships' shots: levels, moves, images, hits, the area they live in, and a full list.
#include "player/shots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/unit/player_support.h"

namespace {

using ShotTest = ShipTest;

// Each level is sampled 200 times so that the whole drift range shows up: the lowest and highest
// drifts seen must be exactly −level and +level. Damage is 10·level + 10 (level 0 gives 10, level
// 4 gives 50) and the image step is 2·level. Five levels of 200 spawns expect 1000 shot sounds,
// one for each shot made.
TEST_F(ShotTest, VulcanDriftAndDamageGrowWithTheLevel) {
  for (int32_t level = 0; level <= 4; ++level) {
    int32_t lowest = 99, highest = -99;
    for (int i = 0; i < 200; ++i) {
      VulcanShot* shot = spawn<VulcanShot>(160, 150, level, 1);
      ASSERT_NE(shot, nullptr);
      EXPECT_EQ(shot->damage, 10 * level + 10);
      EXPECT_EQ(shot->step, 2 * level);
      lowest = std::min(lowest, shot->drift);
      highest = std::max(highest, shot->drift);
      // Taken out of the list before it is deleted, so the list never holds a freed object and the
      // slot is free for the next spawn.
      objectList.remove(shot);
      delete shot;
    }
    EXPECT_EQ(lowest, -level);
    EXPECT_EQ(highest, level);
  }
  EXPECT_EQ(sounds(kSoundShot, kWeaponVoice), 5 * 200);
}

// Direction 0 climbs 12 a frame, and each step to the right adds 3 to vx up to 9 at direction 3.
// Direction 4 then eases vy to −8, and 20 to 23 mirror this on the left. The image leans with step
// 2 for the right-hand set and step 4 for the left, while the near-vertical directions keep step
// 0. One frame moves the shot by exactly (vx, vy).
TEST_F(ShotTest, AngledShotsMoveByDirectionAndLeanTheirImages) {
  const struct {
    int32_t direction, vx, vy, step;
  } cases[] = {{0, 0, -12, 0},  {1, 3, -12, 0},   {2, 6, -12, 0},   {3, 9, -12, 2},  {4, 9, -8, 2},
               {20, -9, -8, 4}, {21, -9, -12, 4}, {22, -6, -12, 0}, {23, -3, -12, 0}};
  for (const auto& c : cases) {
    AngledShot* shot = spawn<AngledShot>(160, 150, c.direction, 10, 2);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->step, c.step) << c.direction;
    objectList.runFrame();
    EXPECT_EQ(shot->x, 160 + c.vx) << c.direction;
    EXPECT_EQ(shot->y, 150 + c.vy) << c.direction;
  }
}

// The dummy has 1000 hit points, so it outlives all four hits and stays in the table. Each shot
// must be gone after its first frame and must add one damage entry (the vulcan at level 2 gives
// 30). Only its owner's score rises, by 100. The crash sound is counted fresh for each case.
TEST_F(ShotTest, AHitRemovesTheShotHitsOnceAndScoresForItsOwner) {
  auto* sturdy = new Dummy(160, 100);
  sturdy->setHitPoints(1000);
  ASSERT_NE(targetTable.add(sturdy), 0);
  const struct {
    const char* what;
    std::function<GameObject*()> make;
    int32_t damage, owner;
  } cases[] = {
      {"vulcan", [] { return spawn<VulcanShot>(160, 112, 2, 1); }, 30, 1},
      {"straight", [] { return spawn<StraightShot>(160, 112, 20, 2); }, 20, 2},
      {"angled", [] { return spawn<AngledShot>(160, 112, 0, 15, 2); }, 15, 2},
      {"aimed", [] { return spawn<AimedShot>(160, 112, 1); }, 100, 1},
  };
  // The count runs across the cases because neither the dummy's damage log nor the explosion
  // effects are cleared between them.
  int32_t hits = 0;
  for (const auto& c : cases) {
    const int32_t p1 = p1Score, p2 = p2Score;
    pc::clearSoundStarts();
    GameObject* shot = c.make();
    ASSERT_NE(shot, nullptr) << c.what;
    objectList.runFrame();
    ++hits;
    EXPECT_EQ(slotOf(shot), -1) << c.what;
    ASSERT_EQ(static_cast<int32_t>(sturdy->damage().size()), hits) << c.what;
    EXPECT_EQ(sturdy->damage().back(), c.damage) << c.what;
    EXPECT_EQ(p1Score - p1, c.owner == 1 ? 100 : 0) << c.what;
    EXPECT_EQ(p2Score - p2, c.owner == 2 ? 100 : 0) << c.what;
    EXPECT_EQ(sounds(kSoundCrash, kItemVoice), 1) << c.what;
    const std::vector<ShipEffect> left = effects();
    EXPECT_EQ(std::count(left.begin(), left.end(), ShipEffect::explosionF), hits) << c.what;
  }
}

// A shot made at y −5 is out once it has climbed to −17, while the one made at y 0 below reaches
// −12 and stays. The upper edge therefore lies between the two. The x edges are −30 and 350.
TEST_F(ShotTest, ShotsLeaveTheArea) {
  const struct {
    int32_t x, y;
    bool aimed;  // only the aimed shot has a lower edge
  } outside[] = {{160, -5, false}, {-31, 100, false}, {351, 100, false}, {160, 233, true}};
  for (const auto& o : outside) {
    // Both climb 12 a frame before the test.
    GameObject* shot = o.aimed ? static_cast<GameObject*>(spawn<AimedShot>(o.x, o.y, 1))
                               : static_cast<GameObject*>(spawn<StraightShot>(o.x, o.y, 20, 1));
    ASSERT_NE(shot, nullptr);
    objectList.runFrame();
    EXPECT_EQ(slotOf(shot), -1) << o.x << ", " << o.y;
  }
  // Just inside stays.
  StraightShot* inside = spawn<StraightShot>(-30, 0, 20, 1);
  objectList.runFrame();
  EXPECT_GE(slotOf(inside), 0);
}

// With an empty table the aimed shot climbs 12 a frame. Three laser sounds are expected, one for
// each spawn, including the one made without a target.
TEST_F(ShotTest, AimedShotsTakeTheTargetsInTurnAndFlyUpWithNone) {
  AimedShot* none = spawn<AimedShot>(100, 100, 1);
  EXPECT_EQ(none->vx, 0);
  EXPECT_EQ(none->vy, -12);

  auto* onTop = new Dummy(100, 100);
  auto* right = new Dummy(200, 100);
  ASSERT_NE(targetTable.add(onTop), 0);
  ASSERT_NE(targetTable.add(right), 0);
  // The cursor moved on past slot 0 with nothing found; slot 1 is next, then slot 0.
  AimedShot* first = spawn<AimedShot>(100, 100, 1);
  EXPECT_EQ(first->vx, 12);
  EXPECT_EQ(first->vy, 0);
  AimedShot* second = spawn<AimedShot>(100, 100, 1);
  // Made right on its target: no way to go, so straight up.
  EXPECT_EQ(second->vx, 0);
  EXPECT_EQ(second->vy, -12);
  EXPECT_EQ(sounds(kSoundLaser, kWeaponVoice), 3);
}

// The loop stops at 40 frames, so a burst that never leaves still ends the test.
TEST_F(ShotTest, AHitBurstPlaysItsStepsAndLeaves) {
  HitBurst* burst = spawn<HitBurst>(100, 100, 1, -1);
  ASSERT_NE(burst, nullptr);
  int frames = 0;
  while (slotOf(burst) >= 0 && frames < 40) {
    objectList.runFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 16) << "eight steps of two frames";
}

// Slots 100 and above are filled with probes. Every kind of shot, and the hit burst, must then
// return nullptr without starting a sound.
TEST_F(ShotTest, NoSlotNoShotAndNoSound) {
  std::vector<Probe*> fillers;
  for (int32_t i = 100; i < kObjectSlots; ++i) {
    fillers.push_back(new Probe);
    objectList.addFrom(i, fillers.back());
  }
  EXPECT_EQ(spawn<VulcanShot>(1, 1, 0, 1), nullptr);
  EXPECT_EQ(spawn<StraightShot>(1, 1, 20, 1), nullptr);
  EXPECT_EQ(spawn<AngledShot>(1, 1, 0, 20, 1), nullptr);
  EXPECT_EQ(spawn<AimedShot>(1, 1, 1), nullptr);
  EXPECT_EQ(spawn<HitBurst>(1, 1, 0, 0), nullptr);
  EXPECT_TRUE(pc::soundStarts().empty());
}

}  // namespace
