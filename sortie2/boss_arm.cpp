// The boss's armour arms.
#include "effects/death_effects.h"
#include "enemies/enemy_rules.h"
#include "frames/stage2boss.h"
#include "sortie2/boss_parts.h"

using namespace frames::stage2boss;

namespace {
constexpr int32_t kHitPoints = 3000;
// At or below 1300 the arm breaks; from the full 3000 that takes 1700 damage, and at most 1300
// more finishes it.
constexpr int32_t kBreakAt = 1300;
constexpr int32_t kLowerBound = 250;
constexpr int32_t kWholeHitStep = 1;
constexpr int32_t kBrokenStep = 2;
constexpr int32_t kBrokenHitStep = 3;
// The volleys at the end of a swing-out: at these counts the first, second and third turret of
// the arm's side fire.
constexpr int32_t kVolleyCounts[3] = {220, 250, 280};
}  // namespace

bool BossArm::place(int32_t atX, int32_t atY, int32_t armSide, int32_t armIndex) {
  setAnimation(armSide == 1 ? bossArmLeft : bossArmRight);
  setPosition(atX, atY);
  setShadow(0);
  setHitPoints(kHitPoints);
  side = armSide;
  index = armIndex;
  return targetTable.add(this) != 0;
}

void BossArm::leave() {
  forgetBossPart(this, index);
  removeEnemy(this);
}

void BossArm::update() {
  ++frameCounter;
  const int32_t inward = side == 1 ? 1 : -1;
  // Even phases wait, swing out 19 pixels over frames 201 to 219, fire the volleys, and pass to an
  // odd phase after frame 320; odd phases swing back in 19 pixels over frames 1 to 19 and pass on
  // after frame 50.
  if (phase % 2 == 1) {
    if (broken == 0) {
      if (frameCounter < 20) moveBy(inward, 0);
      if (frameCounter > 50) {
        frameCounter = 0;
        ++phase;
      }
    }
  } else {
    if (broken == 0 && frameCounter > 200 && frameCounter < 220) moveBy(-inward, 0);
    // The left arm (side 1) commands turrets 0 to 2, the right arm turrets 3 to 5.
    const int32_t firstTurret = side == 1 ? 0 : 3;
    for (int32_t v = 0; v < 3; ++v)
      if (frameCounter == kVolleyCounts[v] && bossTurretAlive[firstTurret + v] != 0 &&
          bossTurrets[firstTurret + v] != nullptr)
        aimAtPlayer(*bossTurrets[firstTurret + v]);
    // A broken arm no longer resets its counter or advances its phase, so it calls no volleys
    // beyond those of the phase it broke in.
    if (broken == 0 && frameCounter > 320) {
      frameCounter = 0;
      ++phase;
    }
  }
  if (rammedShip(*this)) return;
  if (outsideArea(*this, kLowerBound)) leave();
}

void BossArm::hit(int32_t damage) {
  hitPoints -= damage;
  if (broken == 0) {
    setAnimStep(kWholeHitStep);
    if (hitPoints > kBreakAt) return;
    debrisChunks(x, y, 5);
    explosionA(x, y, 0, 0);
    setAnimStep(kBrokenStep);
    broken = 1;
    return;
  }
  setAnimStep(kBrokenHitStep);
  if (hitPoints > 0) return;
  debrisChunks(x, y, 5);
  explosionA(x, y, 0, 0);
  leave();
}
