#include "sortie6/pod_craft.h"

#include "effects/death_effects.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "frames/stage6air.h"

namespace {
namespace air = frames::stage6air;

const PodSide kLeftSide{{-20, -29, -37}, -16, 3, &air::podLeft, &air::podLeftHit};
const PodSide kRightSide{{21, 30, 38}, 16, 4, &air::podRight, &air::podRightHit};

constexpr int32_t kLastBurstStep = 7;
constexpr int32_t kPodsFireAt = 50;
constexpr int32_t kBodyFiresAt = 70;
// Climbing away it leaves 10 pixels before its pods would.
constexpr int32_t kTop = -40;

// The burst step that fires each of the three shots.
int32_t burstShot(int32_t fireStep) {
  switch (fireStep) {
    case 1:
      return 0;
    case 4:
      return 1;
    case kLastBurstStep:
      return 2;
    default:
      return -1;
  }
}
}  // namespace

PodCraftLeftPod::PodCraftLeftPod() : PodCraftPod(kLeftSide) {}
PodCraftRightPod::PodCraftRightPod() : PodCraftPod(kRightSide) {}

void PodCraftPod::ready(int32_t atY) {
  setHitPoints(50);
  setAnimated(0);
  setFrame(side_.look);
  setPosition(128, atY);
  flashFrames = 0;
  fireStep = 0;
}

void PodCraftPod::update() {
  if (flashRunsOut(flashFrames)) setFrame(side_.look);
  if (outsideArea(*this)) {
    // Out of the lists only: the craft holds it.
    targetTable.remove(this);
    return;
  }
  if (rammedShip(*this)) return;
  if (fireStep == 0) return;
  if (const int32_t shot = burstShot(fireStep); shot >= 0)
    EnemyBullet::spawnResting(x + side_.shotX[shot], y, air::podShot);
  fireStep = fireStep == kLastBurstStep ? 0 : fireStep + 1;
}

void PodCraftPod::hit(int32_t damage) {
  if (hitPoints <= 0) return;
  flashFrames = 2;
  hitPoints -= damage;
  setFrame(side_.hitLook);
  if (hitPoints > 0) return;
  for (int32_t k = 0; k < side_.bursts; ++k) sparkBurst(x + side_.burstX, y);
  // It stays inside its craft, out of both lists.
  targetTable.remove(this);
}

bool PodCraft::place(int32_t atX, int32_t atY) {
  leftPod.ready(-40);
  rightPod.ready(-50);
  if (targetTable.add(this) == 0) return false;
  // A pod that finds no slot simply never acts; its craft still moves it and passes it hits.
  targetTable.add(&leftPod);
  targetTable.add(&rightPod);
  setPosition(atX, atY);
  leftPod.setPosition(atX, atY);
  rightPod.setPosition(atX, atY);
  setHitPoints(200);
  setAnimation(air::podCraftFlight);
  flashFrames = 0;
  cycleFrames = 0;
  setShadow(0);
  return true;
}

void PodCraft::leave() {
  targetTable.remove(&leftPod);
  targetTable.remove(&rightPod);
  removeEnemy(this);
}

void PodCraft::update() {
  leftPod.setPosition(x, y);
  rightPod.setPosition(x, y);
  if (flashRunsOut(flashFrames)) setFrame(animation[step].frame);
  if (x < kAreaLeft || x > kAreaRight || y < kTop || y > kAreaBottom) {
    leave();
    return;
  }
  if (rammedShip(*this)) return;
  ++cycleFrames;
  if (cycleFrames == kPodsFireAt) {
    leftPod.activate();
    rightPod.activate();
  }
  if (cycleFrames == kBodyFiresAt) {
    EnemyBullet::spawnResting(x - 9, y, air::bodyShot);
    EnemyBullet::spawnResting(x + 10, y, air::bodyShot);
    cycleFrames = 0;
  }
}

void PodCraft::hit(int32_t damage) {
  leftPod.hit(damage);
  rightPod.hit(damage);
  hitPoints -= damage;
  flashFrames = 2;
  setFrame(&air::podCraftHit);
  if (hitPoints > 0) return;
  breakUp(*this, 0, 1);
  // With the game's numbers the pods are gone already; the craft makes sure.
  leave();
}
