/*
 * Deletes each enemy bullet that a slot mark points at.
 */
#include "engine/enemy_bullet_marks.h"

#include "engine/game_object.h"

int32_t enemyBulletSlots[kObjectSlots];

void clearEnemyBullets() {
  for (int32_t i = 0; i < kObjectSlots; ++i) {
    if (!enemyBulletSlots[i]) continue;
    // Mark and slot are cleared before the delete, as the deletion guard expects.
    enemyBulletSlots[i] = 0;
    GameObject* bullet = objectList.slots[i];
    objectList.slots[i] = nullptr;
    delete bullet;
  }
}
