#include "sortie5/swoop_fighter.h"

#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/sine_table.h"
#include "frames/stage5air.h"

namespace {
constexpr int32_t kHitPoints = 100;
// The swoop turns from diving to climbing a quarter circle in.
constexpr int32_t kTurnFrame = 90;
// It fires at every 30th frame of the dive.
constexpr int32_t kShotEvery = 30;
constexpr int32_t kTurnStep = 1;
}  // namespace

bool SwoopFighter::place(int32_t atX, int32_t atY) {
  setHitPoints(kHitPoints);
  setAnimation(frames::stage5air::swoopFighter);
  setPosition(atX, atY);
  return targetTable.add(this) != 0;
}

void SwoopFighter::update() {
  const int32_t t = ++frameCount;
  // 4 pixels a frame at the start, none while the sine stands high, up to 10 past the half turn.
  const int32_t speed = 5 * (127 - sinLookup(t % 360)) / 127;
  if (speed == 0) setAnimStep(kTurnStep);
  moveBy(0, t <= kTurnFrame ? speed : -speed);
  if (t < kTurnFrame && t % kShotEvery == 0) EnemyBullet::spawnResting(x, y, frames::stage5air::swoopShot);
  if (outsideArea(*this)) {
    removeEnemy(this);
    return;
  }
  rammedShip(*this);
}

void SwoopFighter::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  breakUp(*this, 0, 2);
  removeEnemy(this);
}
