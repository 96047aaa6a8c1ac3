// The boss's turrets and gun ports.
#include "effects/death_effects.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/direction.h"
#include "engine/sound_bank.h"
#include "frames/stage2boss.h"
#include "player/player.h"
#include "sortie2/boss_parts.h"

using namespace frames::stage2boss;

namespace {
constexpr int32_t kAimSound = 4;
constexpr int32_t kAimVoice = 6;
constexpr int32_t kTurretHitPoints = 2000;
constexpr int32_t kTurretWait = 100;
constexpr int32_t kBurstLength = 10;
constexpr int32_t kGunHitPoints = 3000;

}  // namespace

void aimAtPlayer(BossTurret& turret) {
  // Resetting the counter starts the burst at 0; update() fires on the odd counts 1 to 9, five
  // bullets in all, and ends the burst at 10.
  turret.bursting = 1;
  turret.counter = 0;
  soundBank.playOn(kAimSound, kAimVoice);
  // Side 1 (right) prefers player 2 and side 0 prefers player 1; the other ship is used when the
  // preferred one is absent.
  Player* preferred = turret.side == 1 ? player2 : player1;
  const Player* ship = preferred != nullptr ? preferred : (turret.side == 1 ? player1 : player2);
  if (ship == nullptr) return;
  // A ship exactly on the turret gives no direction: the last one stands.
  const int32_t d = aimDirection(turret.x, turret.y, ship->x, ship->y);
  if (d >= 0) turret.direction = d;
}

void BossTurret::place(int32_t atX, int32_t atY, int32_t turretSide, int32_t turretIndex) {
  side = turretSide;
  index = turretIndex;
  placeBossPart(*this, bossTurretLook, atX, atY, kTurretHitPoints);
}

void BossTurret::update() {
  if (bursting == 0) {
    // Covered by its arm it waits for the arm's call.
    if (bossArmAlive[side] != 0) return;
    // A burst leaves the counter at 10, so after the first wait of 100 frames each later wait is
    // 90 frames, giving a 100-frame cycle with the 10-frame burst.
    if (++counter == kTurretWait) aimAtPlayer(*this);
    return;
  }
  if (counter % 2 == 1) EnemyBullet::spawnMoving(x, y, directionDx[direction], directionDy[direction], spiralShotGlow);
  if (++counter == kBurstLength) bursting = 0;
}

void BossTurret::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  forgetBossPart(this, index);
  explosionD(x, y, 0, 0);
  removeEnemy(this);
}

namespace {
constexpr int32_t kClosedStep = 0;
constexpr int32_t kOpeningStep = 1;
constexpr int32_t kOpenStep = 11;
constexpr int32_t kClosingStep = 12;
constexpr int32_t kClosedAgainStep = 22;
}  // namespace

void BossGun::place(int32_t atX, int32_t atY, int32_t gunIndex) {
  index = gunIndex;
  placeBossPart(*this, bossGunPort, atX, atY, kGunHitPoints);
}

void BossGun::update() {
  ++frameCounter;
  // Cycle: closed, opening after frame 70 (upper) or 140 (lower) counted from the last reset,
  // firing at open step 11, closing, and starting over once it is at step 22 past frame 200.
  if (step == kClosedAgainStep && frameCounter > 200) {
    setAnimStep(kClosedStep);
    frameCounter = 0;
    return;
  }
  // The upper guns (0 and 2) open first, the lower ones 70 frames later.
  const bool upper = index % 2 == 0;
  if (step == kClosedStep && frameCounter > (upper ? 70 : 140)) setAnimStep(kOpeningStep);
  if (step != kOpenStep) {
    shotCounter = 0;
    return;
  }
  ++shotCounter;
  if (shotCounter % 10 == 0) {
    // Upper guns spread their pair outward by 2 pixels a frame, while lower guns fire both shells
    // straight down; all shells fall 5 pixels a frame.
    EnemyBullet::spawnMoving(x - 5, y, upper ? -2 : 0, 5, bossGunShell);
    EnemyBullet::spawnMoving(x + 5, y, upper ? 2 : 0, 5, bossGunShell);
  }
  if (shotCounter == 30) {
    shotCounter = 0;
    setAnimStep(kClosingStep);
  }
}

void BossGun::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  forgetBossPart(this, index);
  explosionD(x, y, 0, 0);
  removeEnemy(this);
}
