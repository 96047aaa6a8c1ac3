#include "title/attract_rules.h"

#include "effects/death_effects.h"
#include "enemies/enemy_rules.h"
#include "pc/dos.h"

void debrisBurst(int32_t x, int32_t y) {
  debrisChunks(x, y, 1);
  driftSpark(x, y);
  particle(x, y);
  const int32_t vy = dosRand() % 9 - 4;
  const int32_t vx = dosRand() % 9 - 4;
  explosionE(x, y, vx, vy);
}

bool sankAway(Target* enemy) {
  if (enemy->y <= kGroundBottom) return false;
  removeEnemy(enemy);
  return true;
}
