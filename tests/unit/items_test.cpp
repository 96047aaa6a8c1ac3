// The power-up items: the drift and bounce, the weapon item's two offers, the blinking end, and
// what each gives the ship that touches it.
#include "effects/items.h"

#include <array>

#include "player/player_tail.h"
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

// What a pickup may change on the ship.
std::array<int32_t, 9> weaponState(const Player& ship) {
  return {ship.shotLevel,
          ship.spreadLevel,
          ship.mainWeapon,
          ship.sideWeapon,
          ship.arcMissileLauncher.level,
          ship.homingMissileLauncher.level,
          ship.homingLaserLauncher.level,
          ship.shieldState,
          ship.respawnTimer};
}

struct PickupCase {
  const char* name;
  std::function<PowerUp*()> make;
  std::vector<std::pair<int32_t, int32_t>> itemSounds;  // the item's own, before the ship's
  void (Player::*collect)();                            // null: a HUD count instead
  bool bomb;                                            // which count, when a count
};

// Each item hands the ship the operation of its kind: the ship ends as a twin ship given that
// operation directly, with the twin's sounds after the item's.
TEST_F(ItemsTest, PickingUpPlaysTheItemsSoundsAndGivesItsEffectToTheShipThatTouched) {
  const PickupCase cases[] = {
      {"weapon A",
       [] {
         scriptRandom({{2, 1}, {2, -1}});
         return WeaponItem::create(100, 100);
       },
       {{8, 4}},
       &Player::collectWeaponA,
       false},
      {"weapon B",
       [] {
         scriptRandom({{2, 0}, {2, -1}});
         return WeaponItem::create(100, 100);
       },
       {{8, 4}},
       &Player::collectWeaponB,
       false},
      {"bomb", [] { return BombItem::create(100, 100); }, {{8, 4}}, nullptr, true},
      {"extra life", [] { return ExtraLifeItem::create(100, 100); }, {{8, 5}, {9, 6}, {10, 7}}, nullptr, false},
      {"missile", [] { return MissileItem::create(100, 100); }, {{8, 4}}, &Player::collectMissile, false},
      {"homing", [] { return HomingItem::create(100, 100); }, {{8, 4}}, &Player::collectHoming, false},
      {"shield", [] { return ShieldItem::create(100, 100); }, {{10, 4}}, &Player::collectShield, false},
  };
  for (const PickupCase& c : cases) {
    for (int which : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + " by player " + std::to_string(which));
      // The twin, unseen by the items, shows what the operation does to such a ship.
      Player* twin = shipAt(which, 100, 104);
      const auto untouched = weaponState(*twin);
      pc::clearSoundStarts();
      if (c.collect) (twin->*c.collect)();
      const auto expected = weaponState(*twin);
      std::vector<std::pair<int32_t, int32_t>> sounds = c.itemSounds;
      for (const auto& start : pc::soundStarts())
        sounds.emplace_back(static_cast<int32_t>(start.sample - testSamples()), start.voice);
      delete twin;
      if (c.collect) {
        EXPECT_NE(expected, untouched) << "the operation changes the ship";
      }

      Player* ship = shipAt(which, 100, 104);
      for (HudCounter* counter : {&p1BombCounter, &p2BombCounter, &p1LifeCounter, &p2LifeCounter}) counter->setCount(2);
      PowerUp* item = c.make();
      ASSERT_NE(item, nullptr);
      pc::clearSoundStarts();
      objectList.runFrame();
      EXPECT_EQ(slotOf(item), -1);
      const auto& starts = pc::soundStarts();
      ASSERT_EQ(starts.size(), sounds.size());
      for (size_t k = 0; k < starts.size(); ++k) {
        EXPECT_EQ(starts[k].sample, &testSamples()[sounds[k].first]) << k;
        EXPECT_EQ(starts[k].voice, sounds[k].second) << k;
      }
      EXPECT_EQ(weaponState(*ship), expected);
      HudCounter& bombs = which == 1 ? p1BombCounter : p2BombCounter;
      HudCounter& lives = which == 1 ? p1LifeCounter : p2LifeCounter;
      const bool counts = c.collect == nullptr;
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
  EXPECT_EQ(first->sideWeapon, 0);
  EXPECT_EQ(second->sideWeapon, 2);
}

TEST_F(ItemsTest, ADyingShipUsesUpTheItemAndStaysAsItWas) {
  Player* ship = shipAt(1, 100, 104);
  ship->deathTimer = 12;
  const auto before = weaponState(*ship);
  WeaponItem* item = WeaponItem::create(100, 100);
  pc::clearSoundStarts();
  objectList.runFrame();
  EXPECT_EQ(slotOf(item), -1);
  EXPECT_TRUE(heard({{8, 4}}));
  EXPECT_EQ(weaponState(*ship), before);
}

TEST_F(ItemsTest, AnInvisibleShipCollectsAtItsFarPoint) {
  Player* ship = shipAt(1, 200, 200);
  ship->setVisible(0);
  MissileItem::create(100, 100);
  objectList.runFrame();
  EXPECT_EQ(ship->sideWeapon, 0);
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
  drawHud(cameraX, playerPresent);
  EXPECT_EQ(p1BombCounter.count, 1001);
}

}  // namespace
