// Medals and the bonus carrier: the hop and fall, the pickups and their scores and counts, and
// the carrier that stays afloat under fire.
#include "effects/bonus_carrier.h"
#include "effects/items.h"
#include "stage/tally.h"
#include "tests/unit/effects_support.h"

namespace {

class MedalsTest : public EffectsTest {};

// The table holds each update's step in y; its 25 steps sum to 23, so the medal would reach 200 +
// 23 = 223 in the update that removes it instead.
TEST_F(MedalsTest, AMedalHopsHangsAndFallsAwayAndIsGoneInIts25thUpdate) {
  const int32_t moves[] = {-3, -2, -2, -2, -1, -1, -1, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5};
  Medal5000* medal = nullptr;
  makeFromProbe([&] { medal = Medal5000::create(100, 200); });
  ASSERT_NE(medal, nullptr);
  // Medals take slots from 350 up.
  EXPECT_GE(slotOf(medal), 350);
  int32_t y = 200;
  for (int32_t update = 1; update <= 24; ++update) {
    objectList.runFrame();
    y += moves[update - 1];
    ASSERT_EQ(medal->y, y) << update;
  }
  EXPECT_EQ(y + moves[24], 223);
  objectList.runFrame();
  EXPECT_EQ(slotOf(medal), -1);
}

TEST_F(MedalsTest, ATouchingShipScoresTheMedalAndCountsItInItsTally) {
  struct Case {
    int which;
    bool big;
    int32_t points;
    int countIndex;
  };
  // The tally index goes by player and size: player 1's big and small medals count at 0 and 1,
  // player 2's at 2 and 3.
  const Case cases[] = {{1, true, 10000, 0}, {1, false, 5000, 1}, {2, true, 10000, 2}, {2, false, 5000, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.which) + (c.big ? " big" : " small"));
    p1Score = p2Score = 0;
    for (int32_t& n : medalCounts) n = 0;
    // At y 97 the ship overlaps a medal made at y 100, so the first frame picks it up.
    shipAt(c.which, 100, 97);
    GameObject* medal = c.big ? static_cast<GameObject*>(Medal10000::create(100, 100))
                              : static_cast<GameObject*>(Medal5000::create(100, 100));
    pc::clearSoundStarts();
    objectList.runFrame();
    EXPECT_EQ(slotOf(medal), -1);
    EXPECT_TRUE(heard({{9, 4}}));
    EXPECT_EQ(c.which == 1 ? p1Score : p2Score, c.points);
    EXPECT_EQ(c.which == 1 ? p2Score : p1Score, 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(medalCounts[k], k == c.countIndex ? 1 : 0) << k;
    // Both ships go after each case so that the next case's shipAt starts without the other
    // player's ship.
    delete player1;
    delete player2;
    player1 = player2 = nullptr;
  }
}

// Seven at 5000 and three at 10000 make 35000 + 30000 = 65000, all picked up in one frame.
TEST_F(MedalsTest, SevenSmallAndThreeBigMedalsScore65000AndTheTallyPays44000More) {
  shipAt(1, 100, 97);
  for (int k = 0; k < 7; ++k) Medal5000::create(100, 100);
  for (int k = 0; k < 3; ++k) Medal10000::create(100, 100);
  objectList.runFrame();
  EXPECT_EQ(p1Score, 65000);
  // For player 1, index 0 counts the big medals and index 1 the small ones.
  EXPECT_EQ(medalCounts[0], 3);
  EXPECT_EQ(medalCounts[1], 7);
  // The stage-clear tally counts one of each kind out at a time until both are spent.
  prepareTally(0);
  while (medalCounts[0] > 0 || medalCounts[1] > 0) countTallyMedals(0);
  EXPECT_EQ(p1Score, 65000 + 44000);
  // A call once both counts are zero pays nothing.
  countTallyMedals(0);
  EXPECT_EQ(p1Score, 65000 + 44000) << "nothing is left to pay";
  removeTally(0);
}

class CarrierTest : public EffectsTest {};

TEST_F(CarrierTest, EveryThirtiethHitThrowsAPowerUpAndThe150thBurstsIntoAnExtraLife) {
  // The carrier's four choices (weapon, missile, homing, bomb), each followed by the item's own
  // draws, then the extra life's.
  scriptRandom({{5, 0}, {2, -1}, {2, -1}, {5, 1}, {2, -1}, {5, 2}, {2, -1}, {5, 3}, {2, -1}});
  BonusCarrier* carrier = BonusCarrier::create(100, 100);
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->hitPoints, 150);
  const int32_t damage[] = {10, 100, 1, 50, 7};
  // The damage cycles from 1 to 100 while the throws follow the hit number alone: hit 30 throws
  // the weapon, 60 the missile, 90 the homing and 120 the bomb, each kept listed.
  for (int32_t hit = 1; hit <= 149; ++hit) {
    carrier->hit(damage[hit % 5]);
    const int32_t thrown = hit / 30;
    EXPECT_EQ(listedCount<WeaponItem>(), thrown >= 1 ? 1 : 0) << hit;
    EXPECT_EQ(listedCount<MissileItem>(), thrown >= 2 ? 1 : 0) << hit;
    EXPECT_EQ(listedCount<HomingItem>(), thrown >= 3 ? 1 : 0) << hit;
    EXPECT_EQ(listedCount<BombItem>(), thrown >= 4 ? 1 : 0) << hit;
  }
  pc::clearSoundStarts();
  carrier->hit(10);
  EXPECT_EQ(listedCount<BonusCarrier>(), 0);
  // The destroyed carrier leaves no entry in the target table.
  EXPECT_TRUE(
      std::all_of(std::begin(targetTable.slots), std::end(targetTable.slots), [](Target* t) { return t == nullptr; }));
  EXPECT_EQ(listedCount<CarrierBurst>(), 1);
  EXPECT_EQ(listedCount<ExtraLifeItem>(), 1);
  // The scripted draws give the extra life and no shield.
  EXPECT_EQ(listedCount<ShieldItem>(), 0);
  EXPECT_TRUE(heard({{16, 5}}));
}

TEST_F(CarrierTest, EachHitPullsTheCarrierBackToTheTopOfItsCurve) {
  // A phase up to 360 is pulled to 354, one above 360 to 358.
  const std::pair<int32_t, int32_t> cases[] = {{350, 354}, {360, 354}, {361, 358}, {400, 358}};
  for (const auto& [before, after] : cases) {
    BonusCarrier* carrier = BonusCarrier::create(100, 100);
    carrier->phase = before;
    carrier->hit(1);
    EXPECT_EQ(carrier->phase, after) << before;
    // The table and list are reset so each case's carrier is alone.
    initTargetTable();
    clearList();
  }
}

TEST_F(CarrierTest, TheCarrierNeverRisesAboveMinusForty) {
  // Made above the limit, it is held at −40 after one frame.
  BonusCarrier* carrier = BonusCarrier::create(100, -60);
  objectList.runFrame();
  EXPECT_EQ(carrier->y, -40);
}

TEST_F(CarrierTest, TouchingTheCarrierScores5000AndTakesItAway) {
  Player* ship = shipAt(2, 100, 97);
  BonusCarrier::create(100, 100);
  pc::clearSoundStarts();
  objectList.runFrame();
  EXPECT_EQ(p2Score, 5000);
  EXPECT_EQ(ship->deathTimer, 0) << "the carrier never hurts";
  EXPECT_TRUE(heard({{9, 4}}));
  EXPECT_EQ(listedCount<BonusCarrier>(), 0);
  // The carrier's entry, the only one, goes with it.
  EXPECT_EQ(targetTable.slots[0], nullptr);
}

TEST_F(CarrierTest, ABurstThrows24SparksNoneStandingStill) {
  CarrierBurst* burst = CarrierBurst::create(160, 100);
  ASSERT_NE(burst, nullptr);
  // The burst stays listed for 12 frames, during which its 24 sparks are already out.
  EXPECT_EQ(framesListed(burst), 12);
  EXPECT_EQ(listedCount<CarrierSpark>(), 24);
  for (GameObject* object : objectList.slots) {
    if (auto* spark = dynamic_cast<CarrierSpark*>(object)) {
      EXPECT_FALSE(spark->vx == 0 && spark->vy == 0);
    }
  }
}

}  // namespace
