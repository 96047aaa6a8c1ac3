// Enemy bullets: small objects that fly straight (or along their animation), hurt the ships they
// touch and vanish off screen. Each marks its list slot, so the bomb can clear them all at once.
#pragma once
#include <cstdint>

#include "engine/enemy_bullet_marks.h"
#include "engine/game_object.h"
#include "engine/spawn.h"

struct EnemyBullet : GameObject {
  // A bullet from (x, y) moving by (vx, vy) a frame. Not fired, and null, when (x, y) lies
  // outside the visible window (cameraX … cameraX + 256, 8 … 180) or no list slot from 50 is
  // free. A fired bullet plays its sound. Do not keep the pointer: the bullet deletes itself.
  static EnemyBullet* spawnMoving(int32_t x, int32_t y, int32_t vx, int32_t vy, const AnimStep* animation);
  // A bullet that moves only by its animation; no window test.
  static EnemyBullet* spawnResting(int32_t x, int32_t y, const AnimStep* animation);

  ~EnemyBullet() override;
  void update() override;

  int32_t vx = 0;
  int32_t vy = 0;
  int32_t listSlot = 0;

  PELK_SPAWNED_BY_FACTORY(EnemyBullet, int32_t atX, int32_t atY, int32_t moveX, int32_t moveY, const AnimStep* table)
  bool place(int32_t atX, int32_t atY, const AnimStep* table);
};
