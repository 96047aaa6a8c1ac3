#include "enemies/six_point_turret.h"

#include "effects/death_effects.h"
#include "enemies/enemy_art.h"
#include "enemies/enemy_build.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/direction.h"
#include "engine/tile_map.h"
#include "pc/dos.h"
#include "player/player.h"

namespace {
constexpr int32_t kHitPoints = 100;
constexpr int32_t kOpenStep = 11;
constexpr int32_t kClosingStep = 12;
constexpr int32_t kDamagedStep = 22;  // the bunker's damaged sequence, 22-27
constexpr int32_t kMuzzles = 6;
constexpr int32_t kDown = 12;
constexpr int32_t kLeavesBelow = 220;
constexpr int32_t kDebrisBursts = 4;

// The muzzles in firing order: the back row left to right, then the front row.
constexpr struct { int32_t dx, dy; } kMuzzle[kMuzzles] = {{-5, -3}, {0, -3}, {5, -3}, {-5, 3}, {0, 3}, {5, 3}};

bool riding() { return enemySwitches().sixPoint == SixPointBuild::rider; }

// A turret or bunker knocked out: the debris it sheds.
void debrisBursts(int32_t x, int32_t y) {
  for (int32_t k = 0; k < kDebrisBursts; ++k) debrisBurst(x, y);
}
}  // namespace

bool SixPointTurret::place(int32_t atX, int32_t atY) {
  setAnimation(enemyArt.sixPoint.cycle);
  setShadow(0);
  setPosition(atX, atY);
  if (targetTable.addHigh(this) == 0) return false;
  setHitPoints(kHitPoints);
  return true;
}

void SixPointTurret::update() {
  const bool rider = riding();
  // It stays on its spot of the ground, and stands still while the map holds; a rider's table
  // carries it down.
  if (!rider) moveBy(0, tileMap.scrolled);
  if (step == kOpenStep && ++fireTick % 2 == 0) {
    fire();
    if (shotIndex >= kMuzzles) {
      setAnimStep(kClosingStep);
      shotIndex = 0;
    }
  }
  if (rider ? outsideArea(*this) : y > kLeavesBelow) removeEnemy(this);
}

void SixPointTurret::fire() {
  const int32_t fromX = x + kMuzzle[shotIndex].dx, fromY = y + kMuzzle[shotIndex].dy;
  ++shotIndex;
  if (riding()) {
    EnemyBullet::spawnResting(fromX, fromY, enemyArt.sixPoint.shot);
    return;
  }
  // A fresh draw for every shot, ships or none: either ship, the other when that one is away.
  const Player* ship = dosRand() % 2 == 0 ? (player1 ? player1 : player2) : (player2 ? player2 : player1);
  if (!ship) return;
  // A muzzle right on the ship has no direction to aim by: it fires straight down.
  int32_t d = aimDirection(fromX, fromY, ship->x, ship->y);
  if (d < 0) d = kDown;
  const DirectionStep s = directionStep(d);
  EnemyBullet::spawnMoving(fromX, fromY, 3 * s.dx / 2, 3 * s.dy / 2, enemyArt.sixPoint.shot);
}

void SixPointTurret::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  const int32_t atX = x, atY = y;
  debrisBursts(atX, atY);
  explosionB(atX, atY, 0, 2);
  // The rider leaves the list before its medal comes, so the medal may take its slot; the
  // ground-fixed build makes the medal first.
  if (riding()) {
    removeEnemy(this);
    medal5000(atX, atY);
    return;
  }
  medal5000(atX, atY);
  removeEnemy(this);
}

void SixPointBunker::hit(int32_t damage) {
  if (step >= kDamagedStep) return;
  hitPoints -= damage;
  if (hitPoints > 0) return;
  debrisBursts(x, y);
  explosionB(x, y, 0, 0);
  setAnimStep(kDamagedStep);
  setHitPoints(kHitPoints);
}
