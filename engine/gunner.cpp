/*
 * Builds a gunner with the idle animation and 50 hit points, and makes spawning fail when the
 * target table refuses it. Each frame, update may start an attack, spawns a shell at step 5 and
 * returns to idle at step 8. hit plays the hurt animation and, once hit points reach 0 or below,
 * scatters effects, drops a medal and removes the gunner.
 */
#include "engine/gunner.h"

#include "engine/death_effects.h"
#include "engine/enemy_bullet.h"
#include "engine/enemy_rules.h"
#include "pc/dos.h"

namespace {
constexpr int32_t kFiringStep = 5;
constexpr int32_t kLastAttackStep = 8;
// Below this line a gunner would fire into ships that have no room to dodge.
constexpr int32_t kAttackCeiling = 100;
}  // namespace

bool Gunner::place(int32_t atX, int32_t atY) {
  setAnimation(gunnerArt.idle);
  setPosition(atX, atY);
  setShadow(0);
  setHitPoints(50);
  return targetTable.add(this) != 0;
}

void Gunner::update() {
  // While hurt, nothing new starts; hitFlag clears only when the hurt animation reaches its step
  // 1.
  if (hitFlag) {
    if (step == 1) {
      setAnimation(gunnerArt.idle);
      hitFlag = 0;
    }
  } else if (dosRand() % 20 == 0 && y < kAttackCeiling) {
    setAnimation(gunnerArt.attack);
  }
  if (step == kFiringStep) EnemyBullet::spawnResting(x, y + 16, gunnerArt.shell);
  if (step == kLastAttackStep) setAnimation(gunnerArt.idle);
  if (rammedShip()) return;
  if (outsideArea(*this)) removeEnemy(this);
}

void Gunner::hit(int32_t damage) {
  setAnimation(gunnerArt.hurt);
  hitFlag = 1;
  hitPoints -= damage;
  if (hitPoints > 0) return;
  debrisChunks(x, y, 5);
  wobbleSparks(x, y, 5);
  explosionA(x, y, 0, 2);
  medal5000(x, y);
  removeEnemy(this);
}
