// Stage 6's pilot reads the final boss's warnings and the spread shooter's: what it forecasts must
// be where the harm then is, or the pilot's figures measure a blind player. A boss in its hold: the
// beam column against the beam's segments, the ring streams' forecast orbs against the orbs the
// pods then throw, the guns' forecast shots against the shots at a ship; a spread shooter's
// forecast fan against its shots.
#include "pilot/stage6_telegraph.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/enemy_bullet_marks.h"
#include "sortie6/spread_shooter.h"
#include "tests/unit/stage6_boss_support.h"

namespace {

class Stage6TelegraphTest : public Stage6BossTest {
 protected:
  // A boss standing in its hold, its pods closed in.
  FinalBoss* bossInItsHold(int32_t state) {
    FinalBoss* boss = spawn<FinalBoss>();
    if (boss == nullptr) return nullptr;
    boss->setPosition(160, 50);
    boss->spread = 0;
    boss->state = state;
    boss->frameCount = 0;
    run(1);
    return boss;
  }
};

// Pixels a forecast moves in `frames` at its speed in sixteenths, to the nearest pixel.
int32_t travel(int32_t v, int32_t frames) {
  const int32_t n = v * frames;
  return n >= 0 ? (n + kSubPixels / 2) / kSubPixels : -((-n + kSubPixels / 2) / kSubPixels);
}

std::vector<Forecast> forecastFor(const GameObject& o) {
  std::vector<Forecast> coming;
  stage6Telegraph(o, coming);
  return coming;
}

// The beam is forecast from the pods' parting, frames ahead by the frames still to wait, as a
// column under the guns that holds every segment while the beam is out, and not once it is gone.
TEST_F(Stage6TelegraphTest, TheBeamColumnComesWithThePodsPartingAndHoldsTheBeam) {
  FinalBoss* boss = bossInItsHold(FinalBoss::beam);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(forecastFor(*boss).empty()) << "the pods have not parted yet";
  bool beamSeen = false;
  for (int32_t frame = 2; frame <= 200; ++frame) {
    run(1);
    const std::vector<Forecast> coming = forecastFor(*boss);
    if (boss->spread > 0 && boss->frameCount < 100) {
      ASSERT_EQ(coming.size(), 1u) << "frame " << boss->frameCount;
      EXPECT_EQ(coming[0].seen, Seen::beam);
      EXPECT_EQ(coming[0].after, 100 - boss->frameCount);
      EXPECT_LE(coming[0].left, boss->x - 33);
      EXPECT_GE(coming[0].right, boss->x + 33);
    }
    if (bossBeam.active == 0) {
      if (boss->frameCount > 100) {
        EXPECT_TRUE(coming.empty()) << "the beam is gone at " << boss->frameCount;
      }
      continue;
    }
    beamSeen = true;
    ASSERT_EQ(coming.size(), 1u);
    EXPECT_EQ(coming[0].after, 0);
    for (const GameObject& segment : bossBeam.segments) {
      if (segment.y >= 200) continue;
      EXPECT_LE(coming[0].left, segment.x + segment.hitLeft[0]);
      EXPECT_GE(coming[0].right, segment.x + segment.hitRight[0]);
      EXPECT_LE(coming[0].top, segment.y + segment.hitTop[0]);
      EXPECT_GE(coming[0].bottom, segment.y + segment.hitBottom[0]);
    }
  }
  EXPECT_TRUE(beamSeen);
  // Back to the pods' attacks: nothing more is forecast for the body.
  boss->state = FinalBoss::partsAttack;
  EXPECT_TRUE(forecastFor(*boss).empty());
}

// Each forecast orb flies within a pixel or two of the orb the pod then throws, over the whole
// look ahead and however far the orb has flown, on both sides, and is not there before it is
// thrown; the pod forecasts nothing outside its ring fire.
TEST_F(Stage6TelegraphTest, TheRingStreamsForecastEachOrbWhereItThenFlies) {
  FinalBoss* boss = bossInItsHold(FinalBoss::partsAttack);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(forecastFor(boss->leftPart).empty());
  for (const GameObject* pod :
       {static_cast<const GameObject*>(&boss->leftPart), static_cast<const GameObject*>(&boss->rightPart)}) {
    SCOPED_TRACE(pod == &boss->leftPart ? "left pod" : "right pod");
    boss->leftPart.state = boss->rightPart.state = FinalBossLeftPart::ringFire;
    for (int32_t start : {100, 160, 260}) {
      boss->leftPart.frameCount = boss->rightPart.frameCount = start;
      for (RingOrb* orb : listed<RingOrb>()) {
        targetTable.remove(orb);
        delete orb;
      }
      const std::vector<Forecast> coming = forecastFor(*pod);
      // The orbs the look ahead's frames throw: one at every count that is a multiple of 5, to 280.
      int32_t expected = 0;
      for (int32_t count = start + 1; count <= std::min(start + kRingLookAhead, 280); ++count)
        expected += count % 5 == 0;
      ASSERT_EQ(static_cast<int32_t>(coming.size()), expected) << "from count " << start;
      const int32_t side = pod == &boss->leftPart ? -1 : 1;
      int32_t checked = 0;
      for (int32_t f = 1; f <= kRingLookAhead; ++f) {
        run(1);
        for (const RingOrb* orb : listed<RingOrb>()) {
          // An orb still on its thrower stands inside the pod, where no ship flies.
          if ((orb->originX - boss->x) * side < 0 || orb->radius <= 8) continue;
          bool close = false;
          for (const Forecast& c : coming) {
            if (f <= c.after) continue;
            const int32_t cx = c.left + 6 + travel(c.vx, f), cy = c.top + 6 + travel(c.vy, f);
            close = close || (std::abs(cx - orb->x) <= 2 && std::abs(cy - orb->y) <= 2);
          }
          ++checked;
          EXPECT_TRUE(close) << "an orb at " << orb->x << "," << orb->y << " frame " << f << " from count " << start;
        }
      }
      EXPECT_GT(checked, 0);
    }
  }
  boss->leftPart.state = FinalBossLeftPart::idle;
  EXPECT_TRUE(forecastFor(boss->leftPart).empty());
}

// Each forecast shot of a pod's gun flies within a pixel or two of the shot the gun then fires at
// a ship that holds still, from wherever in its fifty frames of fire the forecast is read, on both
// sides and at ships left and right of the boss; nothing is forecast once the gun has done.
TEST_F(Stage6TelegraphTest, ThePodsGunsForecastEachShotAtTheShip) {
  FinalBoss* boss = bossInItsHold(FinalBoss::partsAttack);
  ASSERT_NE(boss, nullptr);
  for (const int32_t side : {-1, 1}) {
    for (const int32_t shipX : {90, 230}) {
      for (const int32_t start : {0, 17, 40}) {
        SCOPED_TRACE(testing::Message() << (side < 0 ? "left" : "right") << " pod, ship at x " << shipX
                                        << ", from count " << start);
        clearEnemyBullets();
        player1 = shipAt(1, shipX, 170);
        // The other pod keeps quiet: its ring stream waits 100 frames (an idle left pod would be
        // armed again by the body).
        boss->leftPart.state = side < 0 ? FinalBossLeftPart::aimedFire : FinalBossLeftPart::ringFire;
        boss->rightPart.state = side > 0 ? FinalBossRightPart::aimedFire : FinalBossRightPart::ringFire;
        boss->leftPart.frameCount = side < 0 ? start : 0;
        boss->rightPart.frameCount = side > 0 ? start : 0;
        const GameObject& pod = side < 0 ? static_cast<const GameObject&>(boss->leftPart) : boss->rightPart;
        const std::vector<Forecast> coming = forecastFor(pod);
        int32_t expected = 0;
        for (int32_t count = start + 1; count <= std::min(start + 20, 50); ++count) expected += count % 5 == 0;
        ASSERT_EQ(static_cast<int32_t>(coming.size()), expected);
        int32_t checked = 0;
        for (int32_t f = 1; f <= 20; ++f) {
          run(1);
          for (const EnemyBullet* shot : bullets()) {
            bool close = false;
            for (const Forecast& c : coming) {
              if (f <= c.after) continue;
              const int32_t cx = c.left + 6 + travel(c.vx, f), cy = c.top + 6 + travel(c.vy, f);
              close = close || (std::abs(cx - shot->x) <= 2 && std::abs(cy - shot->y) <= 2);
            }
            EXPECT_TRUE(close) << "a shot at " << shot->x << "," << shot->y << " frame " << f;
            ++checked;
          }
        }
        EXPECT_GT(checked, 0);
        delete player1;
        player1 = nullptr;
      }
    }
  }
  player1 = shipAt(1, 90, 170);
  boss->leftPart.state = FinalBossLeftPart::aimedFire;
  boss->leftPart.frameCount = 50;
  EXPECT_TRUE(forecastFor(boss->leftPart).empty()) << "the eleventh shot is out";
  delete player1;
  player1 = nullptr;
}

// From the first frame it slows until it fires, the spread shooter's forecast holds all six of its
// shots, each within a few pixels of where it flies; nothing is forecast before it slows.
TEST_F(Stage6TelegraphTest, TheSpreadShootersFanIsForecastFromItsSlowing) {
  for (const int32_t x : {60, 160, 260}) {
    for (const int32_t lead : {0, 7, 14, 21}) {
      SCOPED_TRACE(testing::Message() << "x " << x << ", " << lead << " frames into its slowing");
      SpreadShooter* shooter = spawn<SpreadShooter>(x, -20);
      ASSERT_NE(shooter, nullptr);
      EXPECT_TRUE(forecastFor(*shooter).empty()) << "still coming down at full speed";
      while (shooter->step < 1) run(1);
      run(lead);
      ASSERT_LT(shooter->step, 5) << "it fired before the forecast was read";
      const std::vector<Forecast> coming = forecastFor(*shooter);
      ASSERT_EQ(coming.size(), 6u);
      // The pilot moves a forecast by its carrier's motion as well as its own.
      const int32_t carrierVy = shooter->animation[shooter->step].dy;
      int32_t checked = 0;
      for (int32_t f = 1; f <= 40; ++f) {
        run(1);
        for (const EnemyBullet* shot : bullets()) {
          bool close = false;
          for (const Forecast& c : coming) {
            if (f <= c.after) continue;
            const int32_t cx = (c.left + c.right) / 2 + travel(c.vx, f);
            const int32_t cy = (c.top + c.bottom) / 2 + travel(c.vy + carrierVy * kSubPixels, f);
            close = close || (std::abs(cx - shot->x) <= 4 && std::abs(cy - shot->y) <= 4);
          }
          EXPECT_TRUE(close) << "a shot at " << shot->x << "," << shot->y << " frame " << f;
          ++checked;
        }
      }
      EXPECT_GE(checked, 6 * 10) << "the six shots over most of their flight";
      clearEnemyBullets();
      if (std::find(std::begin(objectList.slots), std::end(objectList.slots), shooter) != std::end(objectList.slots)) {
        targetTable.remove(shooter);
        objectList.remove(shooter);
        delete shooter;
      }
    }
  }
}

}  // namespace
