#include "enemies/tracking_turret.h"

#include "effects/death_effects.h"
#include "enemies/enemy_art.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/direction.h"
#include "pc/dos.h"
#include "player/player.h"

namespace {
constexpr int32_t kHitPoints = 100;
constexpr int32_t kDown = 12;
constexpr int32_t kOpenedStep = 8;            // of the closed table: the hatch is open
constexpr int32_t kFlashSteps = kDirections;  // the open table's hit flash of direction k is step k + 24
constexpr int32_t kSteadyFrames = 30;         // the counter's value on the frame that fires
constexpr int32_t kFiresAbove = 170;          // no shots from lower down: the ships would have no time
constexpr int32_t kLeavesBelow = 220;
constexpr int32_t kDebrisBursts = 3;
}  // namespace

bool TrackingTurret::place(int32_t atX, int32_t atY) {
  setAnimation(enemyArt.trackingTurret.closed);
  setPosition(atX, atY);
  setShadow(0);
  if (targetTable.addHigh(this) == 0) return false;
  setHitPoints(kHitPoints);
  // With no ship present it watches player 1's side: the first to join.
  targetPlayer = player1 && player2 ? dosRand() % 2 : player2 ? 1 : 0;
  return true;
}

void TrackingTurret::update() {
  if (!open) {
    if (step == kOpenedStep) {
      setAnimation(enemyArt.trackingTurret.open);
      setAnimStep(direction);
      open = 1;
    }
  } else {
    track();
  }
  if (y > kLeavesBelow) removeEnemy(this);
}

void TrackingTurret::track() {
  const Player* ship = targetPlayer == 0 ? player1 : player2;
  // A ship right on the turret wants −1, which is never the barrel's direction: the barrel
  // keeps turning and never holds still long enough to fire.
  const int32_t wanted = ship ? aimDirection(x, y, ship->x, ship->y) : kDown;
  if (wanted != direction) {
    holdFrames = 0;
    direction = turnStep(direction, wanted);
    setAnimStep(direction);
  }
  if (holdFrames++ != kSteadyFrames || y >= kFiresAbove) return;
  holdFrames = 0;
  const DirectionStep d = directionStep(direction);
  EnemyBullet::spawnMoving(x + d.dx, y + d.dy, d.dx, d.dy, enemyArt.trackingTurret.shots[trackingShotLook(direction)]);
}

void TrackingTurret::hit(int32_t damage) {
  if (!open) return;
  hitPoints -= damage;
  if (step < kFlashSteps) setAnimStep(step + kFlashSteps);
  if (hitPoints > 0) return;
  for (int32_t k = 0; k < kDebrisBursts; ++k) debrisBurst(x, y);
  explosionCShadowless(x, y, 0, 1);
  medal5000(x, y);
  removeEnemy(this);
}
