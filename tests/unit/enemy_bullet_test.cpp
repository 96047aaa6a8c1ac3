// Enemy bullets: the window a shot may start in, what a fired or a discarded shot leaves behind,
// the bounds past which a bullet vanishes, the bomb's clearing, and hits on the ships.
#include "tests/unit/object_core_support.h"

namespace {

using namespace frames::objects;
using EnemyBulletTest = ObjectCoreTest;

// An enemy shot sounds effect 4 ("eneshot.wav") on voice 6.
bool heardShot(int32_t times) {
  // Passes only when exactly `times` sounds started since the last clear, each sample 4 of the
  // test set on voice 6; with times 0 nothing may have sounded.
  const auto& starts = pc::soundStarts();
  if (starts.size() != static_cast<size_t>(times)) return false;
  for (const pc::SoundStart& s : starts)
    if (s.sample != &ObjectCoreTest::testSamples()[4] || s.voice != 6) return false;
  return true;
}

TEST_F(EnemyBulletTest, AShotIsFiredOnlyFromInsideTheVisibleWindow) {
  // The cases sit on the window's edges or one past them: with cameraX 32, x 32 to 288 and y 8 to
  // 180 fire, and 289, 31, 181 and 7 are refused.
  cameraX = 32;
  const struct {
    int32_t x, y;
    bool fired;
  } cases[] = {
      {32, 8, true},    {288, 180, true},  {160, 100, true}, {289, 100, false},
      {31, 100, false}, {160, 181, false}, {160, 7, false},
  };
  for (const auto& c : cases) {
    pc::clearSoundStarts();
    EnemyBullet* shot = EnemyBullet::spawnMoving(c.x, c.y, 0, 2, bullet);
    EXPECT_EQ(shot != nullptr, c.fired) << c.x << ", " << c.y;
    EXPECT_TRUE(heardShot(c.fired ? 1 : 0)) << c.x << ", " << c.y;
    // A refused shot must add nothing to the list and play no sound.
    if (!shot) {
      EXPECT_TRUE(objectList.empty());
      continue;
    }
    // On an empty list a shot takes slot 50 and marks it in enemyBulletSlots. The mark and the
    // listing are undone here so every case starts from slot 50 again.
    EXPECT_EQ(shot->listSlot, 50);
    EXPECT_EQ(objectList.slots[50], shot);
    EXPECT_EQ(enemyBulletSlots[50], 1);
    EXPECT_EQ(shot->shadow, 0);
    EXPECT_EQ(shot->x, c.x);
    EXPECT_EQ(shot->vy, 2);
    enemyBulletSlots[50] = 0;
    objectList.remove(shot);
    delete shot;
  }
}

TEST_F(EnemyBulletTest, AShotWithNoFreeSlotIsNotFiredAndLeavesNothingBehind) {
  // One probe occupies slots 50 to the end, so neither spawn routine finds a slot. The snapshot,
  // marks and sound checks show a refusal leaves no trace.
  auto* filler = new Probe;
  for (int32_t i = 50; i < kObjectSlots; ++i) objectList.slots[i] = filler;
  const auto list = listSnapshot();
  EXPECT_EQ(EnemyBullet::spawnMoving(100, 100, 0, 2, bullet), nullptr);
  EXPECT_EQ(EnemyBullet::spawnResting(100, 100, bullet), nullptr);
  EXPECT_EQ(listSnapshot(), list);
  for (int32_t mark : enemyBulletSlots) ASSERT_EQ(mark, 0);
  EXPECT_TRUE(heardShot(0));
}

TEST_F(EnemyBulletTest, BulletsVanishPastTheirBoundsInTheFrameTheyCrossThem) {
  const struct {
    int32_t x, y;
    bool stays;
  } cases[] = {
      {340, 100, true}, {341, 100, false}, {-20, 100, true}, {-21, 100, false},
      {100, 220, true}, {100, 221, false}, {100, -50, true}, {100, -51, false},
  };
  for (const auto& c : cases) {
    // x -20 to 340 and y -50 to 220 stay listed. One step past any bound, the bullet is delisted
    // and its mark cleared after one frame; survivors are removed by hand.
    EnemyBullet* shot = EnemyBullet::spawnResting(c.x, c.y, bullet);  // resting: no window test
    ASSERT_NE(shot, nullptr);
    const int32_t slot = shot->listSlot;
    objectList.runFrame();
    EXPECT_EQ(objectList.slots[slot] != nullptr, c.stays) << c.x << ", " << c.y;
    EXPECT_EQ(enemyBulletSlots[slot], c.stays ? 1 : 0) << c.x << ", " << c.y;
    if (c.stays) {
      enemyBulletSlots[slot] = 0;
      objectList.remove(shot);
      delete shot;
    }
  }

  cameraX = 64;
  // The bound is checked after the move: 300 plus vx 41 is 341, one past the right bound, so the
  // bullet is gone after its first frame.
  EnemyBullet* mover = EnemyBullet::spawnMoving(300, 100, 41, -3, bullet);
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->vx, 41);
  objectList.runFrame();
  EXPECT_TRUE(objectList.empty()) << "moved to x 341";
}

TEST_F(EnemyBulletTest, ClearingDeletesEveryBulletAndNothingElse) {
  // Three bullets take slots 50 to 52, the probe added from 50 lands in 53 and the fourth bullet
  // in 54. Clearing must empty 50 to 52 and 54, reset every mark and keep the probe.
  auto* bystander = new Probe;
  for (int i = 0; i < 3; ++i) ASSERT_NE(EnemyBullet::spawnResting(100 + 10 * i, 100, bullet), nullptr);
  objectList.addFrom(50, bystander);  // slot 53, among them
  ASSERT_NE(EnemyBullet::spawnResting(200, 100, bullet), nullptr);
  clearEnemyBullets();
  for (int32_t mark : enemyBulletSlots) ASSERT_EQ(mark, 0);
  for (int32_t i = 0; i < kObjectSlots; ++i) EXPECT_EQ(objectList.slots[i], i == 53 ? bystander : nullptr) << i;
}

TEST_F(EnemyBulletTest, ABulletHitsEveryShipItTouchesInEveryFrame) {
  // Both ships overlap the bullet at 104, 104. Each frame of contact counts as a hit, and the
  // bullet stays listed. Moving ship 2 to x 200 ends its contact while ship 1 is still hit.
  player1 = touchableShip(1, &square, 100, 100);
  player2 = touchableShip(2, &square, 100, 100);
  ASSERT_NE(EnemyBullet::spawnResting(104, 104, bullet), nullptr);
  objectList.runFrame();
  EXPECT_TRUE(tookTouch(player1));
  EXPECT_TRUE(tookTouch(player2));
  objectList.runFrame();
  EXPECT_TRUE(tookTouch(player1));
  EXPECT_TRUE(tookTouch(player2));
  EXPECT_FALSE(objectList.empty()) << "a bullet is not used up by a hit";

  player2->setPosition(200, 100);
  objectList.runFrame();
  EXPECT_TRUE(tookTouch(player1));
  EXPECT_FALSE(tookTouch(player2));
}

}  // namespace
