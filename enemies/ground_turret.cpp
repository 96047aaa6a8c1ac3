#include "enemies/ground_turret.h"

#include "effects/death_effects.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/back_buffer.h"
#include "engine/object_list.h"
#include "pc/dos.h"
#include "player/player.h"

namespace {
constexpr int32_t kHeadFirstSlot = 240;
constexpr int32_t kStartDirection = 6;
constexpr int32_t kDown = 12;
constexpr int32_t kShotPeriod = 30;  // the counter's value on the update that fires
constexpr int32_t kTurnEvery = 3;
constexpr int32_t kMuzzle = 5;  // the shot leaves this many direction steps out
constexpr int32_t kHeadlessBelow = 100;
constexpr int32_t kHitStep = 3;
}  // namespace

void TurretHead::update() {
  if (shotCounter++ == kShotPeriod) {
    shotCounter = 0;
    const DirectionStep d = directionStep(direction);
    EnemyBullet::spawnMoving(x + kMuzzle * d.dx, y + kMuzzle * d.dy, d.dx, d.dy, enemyArt.turret.shot);
  }
  int32_t wanted = kDown;
  if (const Player* ship = targetPlayer ? player2 : player1) {
    wanted = aimDirection(x, y, ship->x, ship->y);
    if (wanted < 0) return;  // right on top of it: nothing to turn toward
  }
  if (++frameCounter % kTurnEvery == 0 && wanted != direction) {
    shotCounter = 0;
    direction = turnToward(direction, wanted);
  }
  setFrame(enemyArt.turret.headFrames[direction]);
}

bool GroundTurret::place(int32_t atX, int32_t atY, int32_t baseLook) {
  // A look the program has no table for moves by look 0's.
  const bool known = baseLook >= 0 && baseLook < kTurretLooks && enemyArt.turret.bases[baseLook] != nullptr;
  look = known ? baseLook : 0;
  head.direction = kStartDirection;
  head.setAnimated(0);
  head.setShadow(0);
  head.targetPlayer = player1 && player2 ? dosRand() % 2 : player2 ? 1 : 0;
  // The head is drawn from the frame it is listed, before its base's first update places it:
  // it starts where the turret stands, pointing the way it starts.
  head.setPosition(atX, atY);
  head.setFrame(enemyArt.turret.headFrames[kStartDirection]);
  setAnimation(enemyArt.turret.bases[look]);
  setPosition(atX, atY);
  setShadow(0);
  if (objectList.addFrom(kHeadFirstSlot, &head) == 0) return false;
  if (targetTable.addHigh(this) == 0) {
    objectList.remove(&head);
    return false;
  }
  setHitPoints(150);
  headAlive = 1;
  return true;
}

void GroundTurret::update() {
  head.setPosition(x, y);
  if (!outsideArea(*this)) return;
  objectList.remove(&head);
  removeEnemy(this);
}

void GroundTurret::hit(int32_t damage) {
  setAnimStep(kHitStep);
  hitPoints -= damage;
  if (headAlive && hitPoints < kHeadlessBelow) {
    // The head goes first, however hard the hit: the next one takes the base.
    headAlive = 0;
    objectList.remove(&head);
    explosionD(x, y, 0, 1);
    return;
  }
  if (hitPoints > 0) return;
  const int32_t atX = x, atY = y;
  stampFrame(atX, atY, *enemyArt.turret.crater);
  medal10000(atX, atY);
  objectList.remove(&head);
  targetTable.remove(this);
  explosionC(atX, atY, 0, 1);
  delete this;
}
