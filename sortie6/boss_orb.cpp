/*
 * Places and runs the orb shots. Both kinds share placeWithLook and differ only in their
 * animation. Each frame an orb is set at its origin plus its radius along its angle, then grows 8
 * pixels farther out. It is deleted when it leaves the 320 by 200 screen, touches a ship or is
 * shot.
 */
#include "sortie6/boss_orb.h"

#include "engine/object_list.h"
#include "engine/sine_table.h"
#include "frames/stage6boss.h"
#include "player/player.h"

namespace {
constexpr int32_t kSpeed = 8;
}  // namespace

bool BossOrb::place(int32_t atX, int32_t atY, int32_t orbAngle) {
  return placeWithLook(atX, atY, orbAngle, frames::stage6boss::bossOrbLook);
}

bool RingOrb::place(int32_t atX, int32_t atY, int32_t orbAngle) {
  return placeWithLook(atX, atY, orbAngle, frames::stage6boss::ringOrbLook);
}

bool BossOrb::placeWithLook(int32_t atX, int32_t atY, int32_t orbAngle, const AnimStep* look) {
  if (targetTable.add(this) == 0) return false;
  radius = 0;
  originX = atX;
  originY = atY;
  angle = orbAngle;
  setAnimation(look);
  // Over everything else: the slot it leaves is free again, so a slot from 2 is always found.
  objectList.remove(this);
  objectList.add(this);
  setShadow(0);
  setPosition(atX, atY);
  return true;
}

void BossOrb::update() {
  // The position comes from the radius before it grows, so the first frame draws the orb at its
  // origin. The table values are divided by 127 to scale them back to pixels.
  setPosition(originX + radius * sinLookup(angle) / 127, originY + radius * cosLookup(angle) / 127);
  radius += kSpeed;
  if (x < 0 || x > 320 || y < 0 || y > 200) {
    targetTable.remove(this);
    delete this;
    return;
  }
  for (Player* ship : {player1, player2}) {
    if (ship != nullptr && collidesWith(*ship)) {
      ship->hit();
      targetTable.remove(this);
      delete this;
      return;
    }
  }
}

void BossOrb::hit(int32_t) {
  targetTable.remove(this);
  delete this;
}
