#include "enemies/ground_turret.h"

#include "effects/death_effects.h"
#include "enemies/enemy_build.h"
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
constexpr int32_t kTurretLooks = 4;
// The standing build's head is listed with the ground targets, just ahead of its base.
constexpr int32_t kStandingHeadFirstSlot = 300;
// The standing build leaves past these sides (its top and bottom are the enemies' area's).
constexpr int32_t kStandingLeft = -50, kStandingRight = 370;
}  // namespace

void TurretHead::update() {
  if (enemySwitches().turret == TurretBuild::standsStill) return;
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

bool GroundTurret::standing() const { return enemySwitches().turret == TurretBuild::standsStill; }

bool GroundTurret::place(int32_t atX, int32_t atY, int32_t turretLook) {
  const bool still = standing();
  if (still && (turretLook < 0 || turretLook >= kTurretLooks)) return false;
  // A firing turret moves by its look's own table where its program has one (stage 5's four),
  // else by its one base table (stage 2's).
  const bool ownTable = turretLook >= 0 && turretLook < kTurretLooks && enemyArt.turret.looks[turretLook] != nullptr;
  look = still || ownTable ? turretLook : 0;
  head.direction = still ? kDown : kStartDirection;
  head.setAnimated(0);
  head.setShadow(0);
  head.targetPlayer = player1 && player2 ? dosRand() % 2 : player2 ? 1 : 0;
  // The head is drawn from the frame it is listed, before its base's first update places it:
  // it starts where the turret stands, pointing the way it starts.
  head.setPosition(atX, atY);
  head.setFrame(enemyArt.turret.headFrames[head.direction]);
  setAnimation(still || ownTable ? enemyArt.turret.looks[look] : enemyArt.turret.base);
  setPosition(atX, atY);
  setShadow(0);
  // A head listed before its base is drawn over it. A base that finds no place takes its head
  // out again: a listed head must never outlive its turret.
  if (objectList.addFrom(still ? kStandingHeadFirstSlot : kHeadFirstSlot, &head) == 0) return false;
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
  const bool gone =
      standing() ? x < kStandingLeft || x > kStandingRight || y < kAreaTop || y > kAreaBottom : outsideArea(*this);
  if (!gone) return;
  objectList.remove(&head);
  removeEnemy(this);
}

void GroundTurret::hit(int32_t damage) {
  const bool still = standing();
  // The standing turret shrugs off every hit in the first step of its table.
  if (still && step == 0) return;
  setAnimStep(kHitStep);
  hitPoints -= damage;
  if (headAlive && hitPoints < kHeadlessBelow) {
    headAlive = 0;
    if (still) {
      // The blast comes while the head still holds its slot, and the hit goes on.
      explosionD(x, y, 0, 1);
      objectList.remove(&head);
    } else {
      // The aiming turret loses only its head to this hit, however hard: the next takes the base.
      objectList.remove(&head);
      explosionD(x, y, 0, 1);
      return;
    }
  }
  if (hitPoints > 0) return;
  die();
}

void GroundTurret::die() {
  const int32_t atX = x, atY = y;
  if (standing()) {
    wobbleSparks(atX, atY, 5);
    explosionC(atX, atY, 0, 1);
    stampFrame(atX, atY, *enemyArt.turret.crater);
    objectList.remove(&head);
    targetTable.remove(this);
    medal10000(atX, atY);
    delete this;
    return;
  }
  stampFrame(atX, atY, *enemyArt.turret.crater);
  medal10000(atX, atY);
  objectList.remove(&head);
  targetTable.remove(this);
  explosionC(atX, atY, 0, 1);
  delete this;
}
