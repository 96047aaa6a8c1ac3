#include "sortie6/spread_shooter.h"

#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "frames/stage6air.h"

namespace {
namespace air = frames::stage6air;

constexpr int32_t kFiringStep = 5;
// The looks of the fan's three pairs, by the firing step's frame: larger first.
const AnimStep* const kShotLooks[3] = {air::spreadShotA, air::spreadShotB, air::spreadShotC};
// It has no side bound: it only comes down and goes back up.
constexpr int32_t kTop = -30;
}  // namespace

bool SpreadShooter::place(int32_t atX, int32_t atY) {
  if (targetTable.add(this) == 0) return false;
  setHitPoints(150);
  setAnimation(air::spreadFlight);
  setPosition(atX, atY);
  flashFrames = 0;
  setShadow(0);
  return true;
}

void SpreadShooter::update() {
  if (step == kFiringStep && stepTicks >= 1 && stepTicks <= 3) {
    const AnimStep* look = kShotLooks[stepTicks - 1];
    EnemyBullet::spawnMoving(x - 4, y, -2, 4, look);
    EnemyBullet::spawnMoving(x + 4, y, 2, 4, look);
  }
  if (flashRunsOut(flashFrames)) setFrame(animation[step].frame);
  if (y < kTop || y > kAreaBottom) {
    removeEnemy(this);
    return;
  }
  rammedShip(*this);
}

void SpreadShooter::hit(int32_t damage) {
  flashFrames = 2;
  hitPoints -= damage;
  setFrame(air::spreadFlash[step].frame);
  if (hitPoints > 0) return;
  breakUp(*this, 0, 2);
  removeEnemy(this);
}
