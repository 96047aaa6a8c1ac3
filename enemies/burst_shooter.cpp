#include "enemies/burst_shooter.h"

#include "enemies/enemy_build.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"

namespace {
// The frames of its life the three shots leave on, 5 apart: the rising one fires late, once
// it has turned.
constexpr int32_t kFirstShot[2] = {10, 40};
constexpr int32_t kShotGap = 5;
// The rising one cannot ram a ship before this step.
constexpr int32_t kRisingHarmlessBelow = 3;
}  // namespace

bool BurstShooter::place(int32_t atX, int32_t atY, int32_t kind) {
  if (targetTable.add(this) == 0) return false;
  variant = kind == 0 ? 0 : 1;
  setAnimation(variant ? enemyArt.burstShooter.riseAndTurn : enemyArt.burstShooter.diveAndTurn);
  setHitPoints(30);
  setPosition(atX, atY);
  frameCount = 0;
  if (!enemySwitches().flyersKeepShadows) setShadow(0);
  return true;
}

void BurstShooter::update() {
  ++frameCount;
  const int32_t sinceFirst = frameCount - kFirstShot[variant];
  if (sinceFirst >= 0 && sinceFirst <= 2 * kShotGap && sinceFirst % kShotGap == 0)
    EnemyBullet::spawnResting(x, y + 5, enemyArt.burstShooter.shot);
  // It turns wide: its area reaches 20 pixels further out than other enemies' on three sides.
  if (x < -40 || x > 360 || y < -40 || y > 220) {
    removeEnemy(this);
    return;
  }
  if (variant == 1 && step < kRisingHarmlessBelow) return;
  rammedShip(*this);
}

void BurstShooter::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  breakUp(*this, 0, 1);
  removeEnemy(this);
}
