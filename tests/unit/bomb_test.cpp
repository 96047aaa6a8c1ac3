// The ship's bomb: its timeline from the press, the flashes and the shake, the damage and the
// cleared bullets, and a drop that finds the list full.
#include "player/bomb.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/stage_flow.h"
#include "pc/ports.h"
#include "pc/vga.h"
#include "tests/unit/player_support.h"

namespace {

// The colours sent to the DAC, in the order sent.
std::vector<uint8_t> dacWrites;
void logDac(const pc::PortAccess& a) {
  if (a.write && a.port == 0x3C9) dacWrites.push_back(a.value);
}

// A target with hit points that, destroyed, takes its partner with it: both leave the table
// and are deleted at once.
struct Frail : Target {
  Frail(int32_t atX, int32_t atY, int32_t points) {
    setAnimation(frames::objects::still);
    setPosition(atX, atY);
    setHitPoints(points);
  }
  void hit(int32_t damage) override {
    hitPoints -= damage;
    if (hitPoints > 0) return;
    if (partner) {
      targetTable.remove(partner);
      delete partner;
    }
    targetTable.remove(this);
    delete this;
  }
  Target* partner = nullptr;
};

class BombTest : public ShipTest {
 protected:
  void SetUp() override {
    ShipTest::SetUp();
    // Every component 2-61, so the bright and dark copies differ from it everywhere.
    for (int i = 0; i < 768; ++i) {
      const int c = 2 + (i * 7) % 60;
      stagePalettes[0][i] = static_cast<uint8_t>(c);
      stagePalettes[1][i] = static_cast<uint8_t>(c + 2);
      stagePalettes[2][i] = static_cast<uint8_t>(c - 2);
    }
    dacWrites.clear();
    pc::attachPortLog(logDac);
  }
  void TearDown() override {
    pc::attachPortLog(nullptr);
    ShipTest::TearDown();
  }

  // Which palettes were uploaded since the last call: 0 the stage's, 1 bright, 2 dark.
  static std::vector<int> uploads() {
    std::vector<int> which;
    for (size_t at = 0; at + 768 <= dacWrites.size(); at += 768) {
      int found = -1;
      for (int k = 0; k < 3; ++k)
        if (std::equal(stagePalettes[k], stagePalettes[k] + 768, dacWrites.begin() + static_cast<ptrdiff_t>(at)))
          found = k;
      which.push_back(found);
    }
    EXPECT_EQ(dacWrites.size() % 768, 0u) << "only whole palettes";
    dacWrites.clear();
    return which;
  }

  // A ship at (160, 150) that drops its bomb in the next frame (frame 1).
  Player* bomber() {
    Player* ship = flyingShip(1, 1, 0, 160, 150);
    press(kBomb);
    return ship;
  }
};

TEST_F(BombTest, TheTimelineFromTheDetonationFrame) {
  Player* ship = bomber();
  const std::map<int, std::vector<int>> flashes = {{20, {2}}, {24, {1}}, {28, {2}}, {35, {1}},   {39, {2}},
                                                   {46, {1}}, {50, {2}}, {54, {1}}, {56, {2, 0}}};
  for (int f = 1; f <= 60; ++f) {
    pc::clearSoundStarts();
    frame();
    const Bomb& bomb = ship->bomb;
    if (f == 1) {
      EXPECT_EQ(p1BombCounter.count, 2);
      EXPECT_EQ(sounds(kSoundBombShot, kShipVoice), 1);
    }
    if (f == 10) {
      EXPECT_EQ(bomb.y, 150 - 40);
    }
    if (f == 16 || f == 19) {
      EXPECT_EQ(bomb.y, 150 - 52) << f;
    }
    if (f == 17) {
      EXPECT_EQ(bomb.blinking, 1);
    }
    const auto flash = flashes.find(f);
    EXPECT_EQ(uploads(), flash == flashes.end() ? std::vector<int>{} : flash->second) << "frame " << f;
    EXPECT_EQ(sounds(kSoundBoom1, kShipVoice), f >= 20 && f <= 53 ? 1 : 0) << "frame " << f;
    EXPECT_EQ(bomb.active, f < 56 ? 1 : 0) << "frame " << f;
    EXPECT_EQ(slotOf(&bomb) >= 0, f < 56) << "frame " << f;
  }
  EXPECT_EQ(0, std::memcmp(pc::dac(), stagePalettes[0], 768)) << "the stage palette, byte for byte";
  EXPECT_EQ(ship->bomb.blinking, 0);
}

TEST_F(BombTest, TheCameraShakesInsideItsRangeAndTheSignCarriesOn) {
  const struct {
    int32_t camera, shake;
    std::vector<int32_t> blast;  // cameraX in the first blast frames
  } cases[] = {{0, 3, {3, 0, 3, 0}}, {63, 3, {63, 60, 63, 60}}, {30, -3, {27, 30, 27, 30}}};
  for (const auto& c : cases) {
    Player* ship = bomber();
    ship->bomb.shake = c.shake;
    cameraX = c.camera;
    std::vector<int32_t> seen;
    for (int f = 1; f <= 23; ++f) {
      frame();
      if (f >= 20) seen.push_back(cameraX);
    }
    EXPECT_EQ(seen, c.blast) << c.camera;
    for (int f = 24; f <= 56; ++f) frame();
    // 37 blast frames: the next bomb starts the other way.
    EXPECT_EQ(ship->bomb.shake, -c.shake) << c.camera;
    TearDown();
    SetUp();
  }
}

TEST_F(BombTest, EveryTouchingTargetTakesTenAFrame) {
  bomber();
  // The shell bursts 52 pixels above the ship; both stay inside every blast frame.
  auto* a = new Dummy(160, 98);
  auto* b = new Dummy(100, 60);
  auto* outside = new Dummy(20, 20);
  for (Dummy* d : {a, b, outside}) ASSERT_NE(targetTable.add(d), 0);
  for (int f = 1; f <= 20; ++f) frame();
  // Each hit shows an ExplosionE within 15 pixels of its target.
  EXPECT_EQ(effects(), std::vector<ShipEffect>(2, ShipEffect::explosionE));
  const std::vector<ExplosionE*> blasts = listed<ExplosionE>();
  ASSERT_EQ(blasts.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    const Dummy* d = k == 0 ? a : b;
    EXPECT_LE(std::abs(blasts[k]->x - d->x), 15);
    EXPECT_LE(std::abs(blasts[k]->y - d->y), 15);
  }
  for (int f = 21; f <= 60; ++f) frame();
  for (Dummy* d : {a, b}) EXPECT_EQ(d->damage(), std::vector<int32_t>(37, 10));
  EXPECT_TRUE(outside->damage().empty());
}

TEST_F(BombTest, ATargetDestroyedInTheBlastMayTakeOthersWithIt) {
  bomber();
  // Slot 0 dies in the second blast frame and deletes slot 1 with it; slot 2 goes on.
  auto* frail = new Frail(160, 98, 20);
  auto* partner = new Frail(150, 90, 1000);
  auto* sturdy = new Dummy(170, 100);
  frail->partner = partner;
  for (Target* t : std::initializer_list<Target*>{frail, partner, sturdy}) ASSERT_NE(targetTable.add(t), 0);
  for (int f = 1; f <= 20; ++f) frame();
  EXPECT_EQ(targetTable.slots[0], frail);
  frame();
  EXPECT_EQ(targetTable.slots[0], nullptr);
  EXPECT_EQ(targetTable.slots[1], nullptr);
  EXPECT_EQ(sturdy->damage(), std::vector<int32_t>(2, 10));
}

TEST_F(BombTest, EnemyBulletsGoUntilTheBlastFades) {
  // A bullet made in frame `made`, by an object that runs before the bomb or after it.
  const struct {
    int made;
    bool beforeBomb, survives;
  } cases[] = {{19, false, false}, {20, true, false}, {53, true, false}, {52, false, false},
               {53, false, true},  {54, true, true},  {55, false, true}};
  for (const auto& c : cases) {
    bomber();
    int f = 0;
    auto* maker = new Probe;
    maker->onUpdate = [&f, &c](Probe&) {
      if (f == c.made) EnemyBullet::spawnResting(40, 40, frames::objects::bullet);
    };
    // The bomb takes slot 50 from frame 1.
    objectList.addFrom(c.beforeBomb ? 10 : 300, maker);
    for (f = 1; f <= 60; ++f) frame();
    int bullets = 0;
    for (int32_t mark : enemyBulletSlots) bullets += mark;
    EXPECT_EQ(bullets, c.survives ? 1 : 0) << "made in frame " << c.made << (c.beforeBomb ? " before" : " after");
    TearDown();
    SetUp();
  }
}

TEST_F(BombTest, PressesThatCannotDropCostNothing) {
  Player* ship = bomber();
  frame();
  // A second press while the bomb flies is used up and spends nothing.
  press(kBomb);
  frame();
  EXPECT_EQ(keyPressed[kBomb], 0);
  EXPECT_EQ(p1BombCounter.count, 2);
  for (int f = 3; f <= 56; ++f) frame();
  ASSERT_EQ(ship->bomb.active, 0);

  // With the list full from 50 the bomb cannot go: no bomb spent, no sound, still ready.
  std::vector<Probe*> fillers;
  for (int32_t i = 50; i < kObjectSlots; ++i) {
    if (objectList.slots[i]) continue;
    fillers.push_back(new Probe);
    objectList.addFrom(i, fillers.back());
  }
  pc::clearSoundStarts();
  press(kBomb);
  frame();
  EXPECT_EQ(ship->bomb.active, 0);
  EXPECT_EQ(p1BombCounter.count, 2);
  EXPECT_EQ(sounds(kSoundBombShot, kShipVoice), 0);
  objectList.remove(fillers.back());
  delete fillers.back();
  press(kBomb);
  frame();
  EXPECT_EQ(ship->bomb.active, 1);
  EXPECT_EQ(p1BombCounter.count, 1);
  EXPECT_EQ(sounds(kSoundBombShot, kShipVoice), 1);
}

}  // namespace
