#include "enemies/aimed_shooter.h"

#include "enemies/enemy_build.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/back_buffer.h"
#include "engine/direction.h"
#include "pc/dos.h"
#include "player/player.h"

namespace {
constexpr int32_t kFiringStep = 3;
}  // namespace

bool AimedShooter::place(int32_t atX, int32_t atY) {
  if (targetTable.add(this) == 0) return false;
  const EnemySwitches& build = enemySwitches();
  if (!build.flyersKeepShadows) setShadow(0);
  setHitPoints(10);
  setPosition(atX, atY);
  const bool bySide = build.aimedShooterHeading == ShooterHeading::bySide;
  // By side, exactly under the centre it swoops right; at random, either way.
  facing = bySide ? (atX > cameraX + 128 ? 1 : 0) : (dosRand() % 2 == 1 ? 1 : 0);
  setAnimation(facing ? enemyArt.aimedShooter.swoopLeft : enemyArt.aimedShooter.swoopRight);
  setAnimStep(dosRand() % 3);
  spare = 0;
  // With nobody to aim at it takes player 1, and fires straight down. The random heading
  // chooses no player.
  if (bySide) targetPlayer = player1 && player2 ? dosRand() % 2 : player2 && !player1 ? 1 : 0;
  return true;
}

void AimedShooter::fire() {
  const Player* ship = targetPlayer == 0 ? player1 : player2;
  const DirectionStep d = directionStep(aimOrDown(x, y, ship));
  EnemyBullet::spawnMoving(x, y, d.dx, d.dy, enemyArt.aimedShooter.bullet);
}

void AimedShooter::update() {
  if (rammedShip(*this)) return;
  if (step == kFiringStep && stepTicks == 0 && enemySwitches().enemiesFire) fire();
  if (outsideArea(*this)) removeEnemy(this);
}

void AimedShooter::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  // The blast flies on with half the swoop's speed.
  const AnimStep& swoop = animation[step];
  breakUp(*this, swoop.dx / 2, swoop.dy / 2);
  removeEnemy(this);
}
