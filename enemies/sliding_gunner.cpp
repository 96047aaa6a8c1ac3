#include "enemies/sliding_gunner.h"

#include "enemies/enemy_build.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/back_buffer.h"
#include "engine/object_list.h"

namespace {
constexpr int32_t kGunListedInStep = 1;
constexpr int32_t kFirstSlideStep = 3;
constexpr int32_t kLastSlideStep = 5;
constexpr int32_t kGunFiringStep = 5;
constexpr int32_t kGunShotEvery = 15;
constexpr int32_t kGunClosedStep = 10;
}  // namespace

void TimedGun::update() {
  if (step == kGunFiringStep && stepTicks % kGunShotEvery == 0 && enemySwitches().enemiesFire)
    EnemyBullet::spawnResting(x, y, enemyArt.slidingGunner.shot);
  if (step == kGunClosedStep) objectList.remove(this);
}

bool SlidingGunner::place(int32_t atX, int32_t atY) {
  gun.setAnimation(enemyArt.slidingGunner.gun);
  gun.setShadow(0);
  gun.setPosition(atX, atY);
  if (targetTable.add(this) == 0) return false;
  setHitPoints(100);
  setAnimation(enemyArt.slidingGunner.body);
  setPosition(atX, atY);
  gunListed = 0;
  flashFrames = 0;
  // Exactly under the centre it slides right.
  slideDirection = atX > cameraX + 128 ? -1 : 1;
  if (!enemySwitches().flyersKeepShadows) setShadow(0);
  return true;
}

void SlidingGunner::leave() {
  // With the craft's own timing the gun has long closed and left by now; the craft makes sure.
  objectList.remove(&gun);
  removeEnemy(this);
}

void SlidingGunner::update() {
  if (flashRunsOut(flashFrames)) setFrame(animation[step].frame);
  if (step >= kFirstSlideStep && step <= kLastSlideStep) moveBy(slideDirection, 0);
  gun.setPosition(x, y);
  if (rammedShip(*this)) return;
  if (step == kGunListedInStep && !gunListed) {
    // Listed below the craft, so drawn over it, and first run in the next frame.
    gunListed = 1;
    objectList.add(&gun);
  }
  // It comes in from above: only a build with the top bound leaves there too.
  const bool aboveArea = enemySwitches().slidingGunnerTopBound && y < kAreaTop;
  if (x < kAreaLeft || x > kAreaRight || y > kAreaBottom || aboveArea) leave();
}

void SlidingGunner::hit(int32_t damage) {
  flashFrames = 2;
  hitPoints -= damage;
  setFrame(enemyArt.slidingGunner.bodyHit);
  if (hitPoints > 0) return;
  breakUp(*this, 0, 2);
  leave();
}
