#include "sortie6/homing_flyer.h"

#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/back_buffer.h"
#include "engine/direction.h"
#include "engine/sine_table.h"
#include "frames/stage6air.h"

namespace {
namespace air = frames::stage6air;

const Frame* const kLooks[kDirections] = {
    &air::homing0,  &air::homing1,  &air::homing2,  &air::homing3,  &air::homing4,  &air::homing5,
    &air::homing6,  &air::homing7,  &air::homing8,  &air::homing9,  &air::homing10, &air::homing11,
    &air::homing12, &air::homing13, &air::homing14, &air::homing15, &air::homing16, &air::homing17,
    &air::homing18, &air::homing19, &air::homing20, &air::homing21, &air::homing22, &air::homing23};

constexpr int32_t kShotAngle = 44;
constexpr int32_t kChaseBelowAngle = 90;
// Past the chase it turns toward a point far above the top of the view.
constexpr int32_t kHomeX = 128;
constexpr int32_t kHomeY = -500;

struct Motion {
  int32_t dx, dy;
};
// Its move at an angle of its swing: down at 5, across at up to 6, back up.
Motion swing(int32_t angle, int32_t side) { return {6 * side * sinLookup(angle) / 127, 5 * cosLookup(angle) / 127}; }
}  // namespace

bool HomingFlyer::place(int32_t atX, int32_t atY) {
  if (targetTable.add(this) == 0) return false;
  setHitPoints(50);
  setAnimated(0);
  setPosition(atX, atY);
  // Each half of the view takes its own player, or the one there is.
  if (atX > cameraX + 128) {
    side = -1;
    target = player2 ? player2 : player1;
  } else {
    side = 1;
    target = player1 ? player1 : player2;
  }
  // Made right on its target it has no way to face yet: it faces down.
  direction = aimOrDown(x, y, target);
  setFrame(kLooks[direction]);
  angle = 0;
  setShadow(0);
  return true;
}

void HomingFlyer::update() {
  if (rammedShip(*this)) return;
  const Motion m = swing(angle, side);
  moveBy(m.dx, m.dy);
  angle += 2;
  if (angle == kShotAngle) {
    const DirectionStep d = directionStep(direction);
    EnemyBullet::spawnMoving(x, y, d.dx, d.dy, air::homingShot);
  }
  if (angle < kChaseBelowAngle && target) {
    // Right on its target it keeps the way it faced.
    const int32_t aim = aimDirection(x, y, target->x, target->y);
    if (aim >= 0) direction = aim;
  } else {
    direction = turnToward(direction, aimDirection(x, y, kHomeX, kHomeY));
  }
  setFrame(kLooks[direction]);
  if (outsideArea(*this)) removeEnemy(this);
}

void HomingFlyer::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  // The blast flies on at half the flyer's speed at this point of its swing.
  const Motion m = swing(angle, side);
  breakUp(*this, m.dx / 2, m.dy / 2);
  removeEnemy(this);
}
