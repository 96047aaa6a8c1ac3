/*
 * Places a gunner with the idle table and 100 hit points in the armoured build or 50 otherwise,
 * and runs it frame by frame. Update now and then switches it to the attack table while it is
 * above the ceiling, fires a shell at the firing step and returns to idle at the last attack step.
 * A hit switches to the hurt table and sets hitFlag, and update goes back to idle once that table
 * reaches step 1.
 */
#include "enemies/gunner.h"

#include "effects/death_effects.h"
#include "enemies/enemy_build.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "pc/dos.h"

namespace {
constexpr int32_t kFiringStep = 5;
constexpr int32_t kLastAttackStep = 8;
// Below this line a gunner would fire into ships that have no room to dodge.
constexpr int32_t kAttackCeiling = 100;

bool armoured() { return enemySwitches().gunner == GunnerBuild::armoured; }
}  // namespace

bool Gunner::place(int32_t atX, int32_t atY) {
  setAnimation(enemyArt.gunner.idle);
  setPosition(atX, atY);
  if (!armoured()) setShadow(0);
  setHitPoints(armoured() ? 100 : 50);
  return targetTable.add(this) != 0;
}

void Gunner::update() {
  // While hitFlag is set no new attack can start; the flag clears only when the hurt table reaches
  // step 1.
  if (hitFlag) {
    if (step == 1) {
      setAnimation(enemyArt.gunner.idle);
      hitFlag = 0;
    }
  } else if (dosRand() % 20 == 0 && y < kAttackCeiling) {
    setAnimation(enemyArt.gunner.attack);
  }
  if (step == kFiringStep) EnemyBullet::spawnResting(x, y + 16, enemyArt.gunner.shell);
  if (step == kLastAttackStep) setAnimation(enemyArt.gunner.idle);
  // A gunner that rammed a ship skips the area check this frame.
  if (rammedShip(*this)) return;
  if (outsideArea(*this)) removeEnemy(this);
}

void Gunner::hit(int32_t damage) {
  setAnimation(enemyArt.gunner.hurt);
  hitFlag = 1;
  hitPoints -= damage;
  if (hitPoints > 0) return;
  // Only the unarmoured build sheds sparks and leaves a medal.
  debrisChunks(x, y, 5);
  if (!armoured()) wobbleSparks(x, y, 5);
  explosionA(x, y, 0, 2);
  if (!armoured()) medal5000(x, y);
  removeEnemy(this);
}
