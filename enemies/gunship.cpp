#include "enemies/gunship.h"

#include "effects/death_effects.h"
#include "enemies/enemy_build.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/sound_bank.h"
#include "pc/dos.h"

namespace {
constexpr int32_t kFlightStep = 0;
constexpr int32_t kHitStep = 1;
constexpr int32_t kSinkingWreckStep = 2;
constexpr int32_t kPatrolFirst = 31;
constexpr int32_t kPatrolLast = 249;
constexpr int32_t kTurnFrames = 20;
constexpr int32_t kVolleyFrames = 10;
constexpr int32_t kVolleysPerBurst = 2;
constexpr int32_t kBurnSound = 18;
constexpr int32_t kBurnVoice = 5;

bool glowingHull() { return enemySwitches().gunship == GunshipBuild::glowingHull; }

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
  if (glowingHull()) {
    glow.setAnimated(0);
    glow.setFrame(enemyArt.gunship.glow);
    glow.setShadow(0);
    glow.setBlinking(1);
    glow.setPosition(atX, atY);
  }
  // The sinking wreck's build keeps the default shadow flag: it flies high over everything. The
  // glowing hull keeps it only where the flyers keep theirs; its glow never has one.
  setAnimation(enemyArt.gunship.flight);
  setPosition(atX, atY);
  setHitPoints(500);
  if (glowingHull() && !enemySwitches().flyersKeepShadows) setShadow(0);
  return targetTable.add(this) != 0;
}

void Gunship::fireVolley() {
  if (glowingHull()) {
    EnemyBullet::spawnResting(x - 13, y + 10, enemyArt.gunship.volley);
    EnemyBullet::spawnResting(x + 13, y + 10, enemyArt.gunship.volley);
    return;
  }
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
    if (enemySwitches().enemiesFire && dosRand() % 100 == 0) bursting = 1;
  } else if (++volleyTimer == kVolleyFrames) {
    volleyTimer = 0;
    fireVolley();
    if (++volleyCount == kVolleysPerBurst) {
      bursting = 0;
      volleyCount = 0;
    }
  }
}

void Gunship::showGlow(bool patrolling) {
  if (!patrolling) {
    if (glowListed) objectList.remove(&glow);
    glowListed = 0;
    return;
  }
  if (!glowListed) {
    objectList.add(&glow);
    glowListed = 1;
  }
}

void Gunship::update() {
  if (wrecked) {
    burn();
    return;
  }
  ++age;
  const bool patrolling = age >= kPatrolFirst && age <= kPatrolLast;
  if (glowingHull()) showGlow(patrolling);
  if (patrolling) {
    patrol();
    glow.setPosition(x, y);
  } else {
    moveBy(0, 2);
  }
  if (rammedShip(*this)) return;
  if (!outsideArea(*this)) return;
  objectList.remove(&glow);
  removeEnemy(this);
}

void Gunship::burn() {
  const bool glowing = glowingHull();
  if (!glowing) soundBank.playOn(kBurnSound, kBurnVoice);
  const Scatter flame = scatter(x, y);
  explosionE(flame.x, flame.y, 0, 0);
  if (!glowing) {
    debrisChunks(x, y, 1);
    particle(x, y);
    driftSpark(x, y);
  }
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
  blowApart();
}

void Gunship::blowApart() {
  // The glow left the list when the hull was shot down; the wreck makes sure.
  objectList.remove(&glow);
  objectList.remove(this);
  delete this;
}

void Gunship::hit(int32_t damage) {
  hitPoints -= damage;
  setAnimStep(kHitStep);
  if (hitPoints > 0) return;
  const bool glowing = glowingHull();
  shrapnel(x, y, dosRand() % 24);
  debrisChunks(x, y, glowing ? 10 : 5);
  if (!glowing) wobbleSparks(x, y, 10);
  explosionA(x, y, 0, 2);
  targetTable.forget(this);
  // The glowing hull's wreck shows the hull itself, which does not move; the other sinks.
  setAnimStep(glowing ? kFlightStep : kSinkingWreckStep);
  if (glowing) objectList.remove(&glow);
  wrecked = 1;
}
