/*
 * Removes a ground enemy whose y has gone past kGroundBottom; at exactly 220 it stays.
 */
#include "title/attract_rules.h"

#include "enemies/enemy_rules.h"

bool sankAway(Target* enemy) {
  if (enemy->y <= kGroundBottom) return false;
  removeEnemy(enemy);
  return true;
}
