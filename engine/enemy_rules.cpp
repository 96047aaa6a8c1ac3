/*
 * Takes an enemy out of the target table, then deletes it.
 */
#include "engine/enemy_rules.h"

void removeEnemy(Target* enemy) {
  targetTable.remove(enemy);
  delete enemy;
}
