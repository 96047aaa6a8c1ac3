/*
 * Builds the whole boss around the core when it is placed. Each frame the core moves by one step
 * and carries every registered part by the same step, so the hull keeps its shape. Hits on the
 * core go to its parts until the guns, arms, turrets and cannons are all gone. Only then does the
 * core lose hit points, passing the same damage to the eye while it lives. The core also drives
 * the cannons' shared clock, and its death marks the stage cleared.
 */
#include "sortie2/boss_core.h"

#include <algorithm>

#include "effects/death_effects.h"
#include "enemies/enemy_rules.h"
#include "engine/sound_bank.h"
#include "engine/stage_flow.h"
#include "frames/stage2boss.h"
#include "pc/dos.h"
#include "sortie2/boss_parts.h"

using namespace frames::stage2boss;

namespace {
constexpr int32_t kHitPoints = 1000;
// Descending 1 pixel a frame for 70 frames brings a core spawned at y −40 down to y 30.
constexpr int32_t kDescentFrames = 70;
constexpr int32_t kLowerBound = 250;
// The clamp of the death throes, and the highest the weave may take the core, so its parts never
// reach the top of the area.
constexpr int32_t kTopY = 16;
constexpr int32_t kBottomY = 184;
constexpr int32_t kLeftX = 16;
constexpr int32_t kRightX = 304;
constexpr int32_t kDeathSound = 3;
constexpr int32_t kDeathVoice = 4;

// A random live entry of a group, tried until one is found; the caller knows one lives.
template <class Part, size_t N>
Part* randomLive(Part* (&parts)[N], const int32_t (&alive)[N]) {
  for (;;) {
    // A positive count implies a set alive flag only while placement and forgetBossPart keep the
    // two in step; otherwise this loop does not end.
    const auto i = static_cast<size_t>(dosRand() % static_cast<int32_t>(N));
    if (alive[i] != 0 && parts[i] != nullptr) return parts[i];
  }
}

// Moves the live entries of a group.
template <class Part, size_t N>
void carry(Part* (&parts)[N], int32_t dx, int32_t dy) {
  for (Part* p : parts)
    if (p != nullptr) p->moveBy(dx, dy);
}

// Example: around(x, 30) is uniform over x − 30 to x + 30, which is 61 values.
int32_t around(int32_t centre, int32_t spread) { return centre + dosRand() % (2 * spread + 1) - spread; }

}  // namespace

bool BossCore::place(int32_t atX, int32_t atY) {
  setAnimation(bossCoreLook);
  setPosition(atX, atY);
  setShadow(0);
  setHitPoints(kHitPoints);
  // The registry is reset only after the core holds a slot, so a failed attempt leaves the
  // previous registry untouched.
  if (targetTable.addHigh(this) == 0) return false;
  resetBossRegistry();
  const struct {
    int32_t dx, dy;
  } arms[2] = {{-67, -4}, {67, -3}}, turrets[6] = {{-56, -17}, {-66, -2}, {-56, 13}, {57, -17}, {67, -3}, {57, 13}},
    guns[4] = {{-35, -12}, {-35, -3}, {34, -12}, {34, -3}}, cannons[2] = {{-37, 14}, {37, 14}};
  for (int32_t i = 0; i < 2; ++i) {
    // An arm that finds no slot is gone from the start: its turrets are unguarded.
    bossArms[i] = spawn<BossArm>(x + arms[i].dx, y + arms[i].dy, i == 0 ? 1 : 0, i);
    if (bossArms[i] != nullptr) {
      bossArmAlive[i] = 1;
      ++bossArmCount;
    }
  }
  for (int32_t i = 0; i < 6; ++i) {
    // Unlike arms, these parts are counted alive whether or not their place() found a slot.
    bossTurrets[i] = new BossTurret;
    bossTurrets[i]->place(x + turrets[i].dx, y + turrets[i].dy, i < 3 ? 0 : 1, i);
    bossTurretAlive[i] = 1;
    ++bossTurretCount;
  }
  for (int32_t i = 0; i < 4; ++i) {
    bossGuns[i] = new BossGun;
    bossGuns[i]->place(x + guns[i].dx, y + guns[i].dy, i);
    bossGunAlive[i] = 1;
    ++bossGunCount;
  }
  for (int32_t i = 0; i < 2; ++i) {
    bossCannons[i] = new BossCannon;
    bossCannons[i]->place(x + cannons[i].dx, y + cannons[i].dy, i == 0 ? 1 : 0, i);
    bossCannonAlive[i] = 1;
    ++bossCannonCount;
  }
  bossEye = new BossEye;
  bossEye->place(x, y - 8);
  bossEyeAlive = 1;
  return true;
}

void BossCore::update() {
  if (descentCounter < kDescentFrames) {
    stepX = 0;
    stepY = 1;
    ++descentCounter;
  } else {
    // Example: leaving x 160 rightward, it moves 1 pixel every 5 frames and descends 1 every 10,
    // reaching x 221 after 305 frames about 30 pixels lower; turned there, it climbs about as much
    // on its way back to 160.
    if (x < 100) {
      headingX = 1;
      headingY = -1;
    }
    if (x > 220) {
      headingX = -1;
      headingY = -1;
    }
    if (x == 160) headingY = 1;
    ++frameCounter;
    stepX = frameCounter % 5 == 0 ? headingX : 0;
    stepY = frameCounter % 10 == 0 ? headingY : 0;
    // The weave climbs a pixel every few hundred frames; held at the top it never drags the arms
    // out of the area, however long the fight lasts.
    if (y + stepY < kTopY) stepY = 0;
  }
  // The cannons fire on multiples of 16, so a clock rising by 2 gives a shot every 8 core frames
  // once it passes 180.
  cannonCounter += 2;
  moveBy(stepX, stepY);
  carry(bossArms, stepX, stepY);
  carry(bossTurrets, stepX, stepY);
  carry(bossCannons, stepX, stepY);
  carry(bossGuns, stepX, stepY);
  if (bossEye != nullptr) bossEye->moveBy(stepX, stepY);
  if (rammedShip(*this)) return;
  if (outsideArea(*this, kLowerBound)) removeEnemy(this);
}

bool BossCore::routeHit(int32_t damage) {
  Target* part = nullptr;
  if (bossGunCount > 0)
    part = randomLive(bossGuns, bossGunAlive);
  else if (bossArmCount > 0)
    part = randomLive(bossArms, bossArmAlive);
  else if (bossTurretCount > 0)
    part = randomLive(bossTurrets, bossTurretAlive);
  else if (bossCannonCount > 0)
    part = randomLive(bossCannons, bossCannonAlive);
  if (part == nullptr) return false;
  part->hit(damage);
  return true;
}

void BossCore::hit(int32_t damage) {
  setAnimStep(1);
  if (routeHit(damage)) return;
  hitPoints -= damage;
  if (bossEyeAlive != 0 && bossEye != nullptr) bossEye->hit(damage);
  if (hitPoints > 0) return;
  stageCleared = 1;
  for (int32_t n = 0; n < 10; ++n) {
    int32_t ex = around(x, 30);
    int32_t ey = around(y, 15);
    explosionA(ex, ey, 0, 0);
    for (int32_t e = 0; e < 2; ++e) {
      ex = around(x, 30);
      ey = around(y, 15);
      explosionE(ex, ey, 0, 0);
    }
    ex = around(x, 30);
    ey = around(y, 15);
    explosionD(ex, ey, 0, 0);
    soundBank.playOn(kDeathSound, kDeathVoice);
    const int32_t shakeX = dosRand() % 7 - 3;
    const int32_t shakeY = dosRand() % 7 - 3;
    moveBy(shakeX + stepX, shakeY + stepY);
    // The clamp keeps ten rounds of up to 3 pixels of shake each from carrying the dying core out
    // of the area.
    setPosition(std::clamp(x, kLeftX, kRightX), std::clamp(y, kTopY, kBottomY));
  }
  removeEnemy(this);
}

void bossStep(int32_t progress, int32_t bossProgress, int32_t& bossSpawned) {
  if (bossSpawned == 0 && progress >= bossProgress && spawn<BossCore>(160, -40) != nullptr) bossSpawned = 1;
}
