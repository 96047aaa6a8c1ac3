// Which object-list slots hold enemy bullets. The bullets themselves (enemies/enemy_bullet.h)
// set and clear their marks; the bomb clears every bullet at once through them, and the
// deletion guard checks that a bullet gone from its slot took its mark with it.
#pragma once
#include <cstdint>

#include "engine/object_list.h"

// 1 where that object-list slot holds an enemy bullet. Bullets never change slots.
extern int32_t enemyBulletSlots[kObjectSlots];

// Deletes every enemy bullet (the bomb), freeing its slot and its mark first.
void clearEnemyBullets();
