#include "enemies/gunship.h"

#include "effects/death_effects.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/sound_bank.h"
#include "pc/dos.h"

namespace {
constexpr int32_t kHitStep = 1;
constexpr int32_t kWreckStep = 2;
constexpr int32_t kPatrolFirst = 31;
constexpr int32_t kPatrolLast = 249;
constexpr int32_t kTurnFrames = 20;
constexpr int32_t kVolleyFrames = 10;
constexpr int32_t kVolleysPerBurst = 2;
constexpr int32_t kBurnSound = 18;
constexpr int32_t kBurnVoice = 5;

// A point up to 15 pixels either way of (x, y); x is drawn first.
struct Scatter {
  int32_t x, y;
};
Scatter scatter(int32_t x, int32_t y) {
  const int32_t sx = x + dosRand() % 31 - 15;
  const int32_t sy = y + dosRand() % 31 - 15;
  return {sx, sy};
}
}  // namespace

bool Gunship::place(int32_t atX, int32_t atY) {
  // The gunship keeps the default shadow flag: it flies high over everything.
  setAnimation(enemyArt.gunship.flight);
  setPosition(atX, atY);
  setHitPoints(500);
  return targetTable.add(this) != 0;
}

void Gunship::fireVolley() {
  EnemyBullet::spawnResting(x, y, enemyArt.gunship.twinBeam);
  EnemyBullet::spawnMoving(x, y + 16, 3, 3, enemyArt.gunship.sideBullet);
  EnemyBullet::spawnMoving(x, y + 16, -3, 3, enemyArt.gunship.sideBullet);
}

void Gunship::patrol() {
  if (turnCountdown == 0) {
    sidewaysStep = dosRand() % 2 ? 1 : -1;
    turnCountdown = kTurnFrames;
  } else {
    --turnCountdown;
  }
  moveBy(sidewaysStep, 0);
  // A burst: two volleys, the first ten frames after it starts, the second ten after that.
  if (!bursting) {
    if (dosRand() % 100 == 0) bursting = 1;
  } else if (++volleyTimer == kVolleyFrames) {
    volleyTimer = 0;
    fireVolley();
    if (++volleyCount == kVolleysPerBurst) {
      bursting = 0;
      volleyCount = 0;
    }
  }
}

void Gunship::update() {
  if (wrecked) {
    burn();
    return;
  }
  ++age;
  if (age >= kPatrolFirst && age <= kPatrolLast)
    patrol();
  else
    moveBy(0, 2);
  if (rammedShip(*this)) return;
  if (outsideArea(*this)) removeEnemy(this);
}

void Gunship::burn() {
  soundBank.playOn(kBurnSound, kBurnVoice);
  const Scatter flame = scatter(x, y);
  explosionE(flame.x, flame.y, 0, 0);
  debrisChunks(x, y, 1);
  particle(x, y);
  driftSpark(x, y);
  // It burns on while it can be seen, and blows apart one frame in twenty.
  if (!outsideArea(*this) && dosRand() % 20 != 0) return;
  explosionA(x, y, 0, 2);
  for (int32_t i = 0; i < 3; ++i) {
    const Scatter blast = scatter(x, y);
    explosionD(blast.x, blast.y, 0, 1);
  }
  switch (dosRand() % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
      weaponItem(x, y);
      break;
    case 4:
    case 5:
      missileItem(x, y);
      break;
    case 6:
    case 7:
      homingItem(x, y);
      break;
    case 8:
      bombItem(x, y);
      break;
    default:
      shieldItem(x, y);
      break;
  }
  // The wreck left the table when it was shot down.
  objectList.remove(this);
  delete this;
}

void Gunship::hit(int32_t damage) {
  hitPoints -= damage;
  setAnimStep(kHitStep);
  if (hitPoints > 0) return;
  shrapnel(x, y, dosRand() % 24);
  debrisChunks(x, y, 5);
  wobbleSparks(x, y, 10);
  explosionA(x, y, 0, 2);
  targetTable.forget(this);
  setAnimStep(kWreckStep);
  wrecked = 1;
}
