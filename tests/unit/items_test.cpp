// The power-up items: the drift and bounce, the weapon item's two offers, the blinking end, and
// what each gives the ship that touches it.
#include "effects/items.h"
#include "tests/unit/effects_support.h"

namespace {

class ItemsTest : public EffectsTest {};

TEST_F(ItemsTest, AnItemBouncesOffEveryEdgeOfThePlayfield) {
  struct Case {
    int32_t x, y, vx, vy;
    int32_t vxAfter, vyAfter;
  };
  const Case cases[] = {
      {12, 100, -2, 2, 2, 2},   // x 10: back to the right
      {304, 100, 2, 2, -2, 2},  // x 306: back to the left
      {100, 17, 2, -2, 2, 2},   // y 15: back down
      {100, 183, 2, 2, 2, -2},  // y 185: back up
      {100, 100, 2, 2, 2, 2},   // inside: on its way
  };
  for (const Case& c : cases) {
    BombItem* item = BombItem::create(0, 0);
    ASSERT_NE(item, nullptr);
    item->setPosition(c.x, c.y);
    item->vx = c.vx;
    item->vy = c.vy;
    objectList.runFrame();
    EXPECT_EQ(item->x, c.x + c.vx);
    EXPECT_EQ(item->vx, c.vxAfter) << c.x << "," << c.y;
    EXPECT_EQ(item->vy, c.vyAfter) << c.x << "," << c.y;
    clearList();
  }
}

TEST_F(ItemsTest, StartsDownwardsAtItsSpeedAndSidewaysByChance) {
  scriptRandom({{2, 1}});
  ExtraLifeItem* right = ExtraLifeItem::create(100, 100);
  EXPECT_EQ(right->vx, 3);
  EXPECT_EQ(right->vy, 3);
  scriptRandom({{2, 0}});
  MissileItem* left = MissileItem::create(100, 100);
  EXPECT_EQ(left->vx, -2);
  EXPECT_EQ(left->vy, 2);
}

TEST_F(ItemsTest, AWeaponItemOffersABAForAHundredUpdatesEachBlinksThroughTheLastAndIsGoneInThe300th) {
  scriptRandom({{2, 1}, {2, -1}});
  WeaponItem* item = nullptr;
  makeFromProbe([&] { item = WeaponItem::create(100, 100); });
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->phase, 1);
  EXPECT_GE(slotOf(item), 2);
  EXPECT_LT(slotOf(item), 50);
  for (int32_t update = 1; update < 300; ++update) {
    objectList.runFrame();
    EXPECT_EQ(item->phase, update < 100 || update >= 200 ? 1 : 0) << update;
    EXPECT_EQ(item->blinking, update >= 200 ? 1 : 0) << update;
  }
  objectList.runFrame();
  EXPECT_EQ(slotOf(item), -1);
}

TEST_F(ItemsTest, AShieldItemLiesUnderTheEnemies) {
  ShieldItem* item = ShieldItem::create(100, 100);
  EXPECT_GE(slotOf(item), 350);
}

struct PickupCase {
  const char* name;
  std::function<PowerUp*()> make;
  std::vector<std::pair<int32_t, int32_t>> sounds;
  Player::Collected collected;  // kCollectedKinds: a HUD count instead
  bool bomb;                    // which count, when a count
};

TEST_F(ItemsTest, PickingUpPlaysTheItemsSoundsAndGivesItsEffectToTheShipThatTouched) {
  const PickupCase cases[] = {
      {"weapon A",
       [] {
         scriptRandom({{2, 1}, {2, -1}});
         return WeaponItem::create(100, 100);
       },
       {{8, 4}},
       Player::kWeaponA,
       false},
      {"weapon B",
       [] {
         scriptRandom({{2, 0}, {2, -1}});
         return WeaponItem::create(100, 100);
       },
       {{8, 4}},
       Player::kWeaponB,
       false},
      {"bomb", [] { return BombItem::create(100, 100); }, {{8, 4}}, Player::kCollectedKinds, true},
      {"extra life", [] { return ExtraLifeItem::create(100, 100); }, {{8, 5}, {9, 6}, {10, 7}},
       Player::kCollectedKinds, false},
      {"missile", [] { return MissileItem::create(100, 100); }, {{8, 4}}, Player::kMissile, false},
      {"homing", [] { return HomingItem::create(100, 100); }, {{8, 4}}, Player::kHoming, false},
      {"shield", [] { return ShieldItem::create(100, 100); }, {{10, 4}}, Player::kShield, false},
  };
  for (const PickupCase& c : cases) {
    for (int which : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + " by player " + std::to_string(which));
      Player* ship = shipAt(which, 100, 104);
      for (HudCounter* counter : {&p1BombCounter, &p2BombCounter, &p1LifeCounter, &p2LifeCounter})
        counter->setCount(2);
      PowerUp* item = c.make();
      ASSERT_NE(item, nullptr);
      pc::clearSoundStarts();
      objectList.runFrame();
      EXPECT_EQ(slotOf(item), -1);
      const auto& starts = pc::soundStarts();
      ASSERT_EQ(starts.size(), c.sounds.size());
      for (size_t k = 0; k < starts.size(); ++k) {
        EXPECT_EQ(starts[k].sample, &testSamples()[c.sounds[k].first]) << k;
        EXPECT_EQ(starts[k].voice, c.sounds[k].second) << k;
      }
      for (int k = 0; k < Player::kCollectedKinds; ++k) EXPECT_EQ(ship->collected[k], k == c.collected ? 1 : 0) << k;
      HudCounter& bombs = which == 1 ? p1BombCounter : p2BombCounter;
      HudCounter& lives = which == 1 ? p1LifeCounter : p2LifeCounter;
      const bool counts = c.collected == Player::kCollectedKinds;
      EXPECT_EQ(bombs.count, counts && c.bomb ? 3 : 2);
      EXPECT_EQ(lives.count, counts && !c.bomb ? 3 : 2);
      EXPECT_EQ((which == 1 ? p2BombCounter : p1BombCounter).count, 2) << "the other player's count";
      delete ship;
      player1 = player2 = nullptr;
    }
  }
}

TEST_F(ItemsTest, WhenBothShipsTouchOnlyPlayerOneGetsTheItem) {
  Player* first = shipAt(1, 100, 104);
  Player* second = shipAt(2, 100, 96);
  MissileItem::create(100, 100);
  objectList.runFrame();
  EXPECT_EQ(first->collected[Player::kMissile], 1);
  EXPECT_EQ(second->collected[Player::kMissile], 0);
}

TEST_F(ItemsTest, ADyingShipUsesUpTheItemAndStaysAsItWas) {
  Player* ship = shipAt(1, 100, 104);
  ship->deathTimer = 12;
  WeaponItem* item = WeaponItem::create(100, 100);
  pc::clearSoundStarts();
  objectList.runFrame();
  EXPECT_EQ(slotOf(item), -1);
  EXPECT_TRUE(heard({{8, 4}}));
  for (int32_t n : ship->collected) EXPECT_EQ(n, 0);
}

TEST_F(ItemsTest, AnInvisibleShipCollectsAtItsFarPoint) {
  Player* ship = shipAt(1, 200, 200);
  ship->setVisible(0);
  MissileItem::create(100, 100);
  objectList.runFrame();
  EXPECT_EQ(ship->collected[Player::kMissile], 1);
}

// The bomb count has no upper limit (it travels in the hand-over file); the HUD draws only the
// icons that fit.
TEST_F(ItemsTest, AHugeBombCountGrowsAndTheHudStillDrawsInsideItsBuffer) {
  HudIcons icons;
  std::string why;
  ASSERT_TRUE(findHudIcons(frames::hudtest::frameSet, icons, why)) << why;
  p1BombCounter.setAnimation(icons.bomb);
  p1BombCounter.setCount(1000);
  shipAt(1, 100, 104);
  BombItem::create(100, 100);
  objectList.runFrame();
  EXPECT_EQ(p1BombCounter.count, 1001);
  drawHud(cameraX);
  EXPECT_EQ(p1BombCounter.count, 1001);
}

}  // namespace
