/*
 * Shared enemy rules: ramming a ship, removal, the break-up blast and aiming.
 */
#include "enemies/enemy_rules.h"

#include <initializer_list>

#include "effects/death_effects.h"
#include "engine/direction.h"
#include "player/player.h"

void removeEnemy(Target* enemy) {
  targetTable.remove(enemy);
  delete enemy;
}

bool rammedShip(Target& enemy) {
  for (Player* ship : {player1, player2}) {
    if (ship && enemy.collidesWith(*ship)) {
      ship->hit();
      // The enemy's own hit may delete it, so the loop returns at once and player 2 is spared.
      enemy.hit(100);
      return true;
    }
  }
  return false;
}

void breakUp(const GameObject& enemy, int32_t vx, int32_t vy) {
  for (int32_t k = 0; k < 4; ++k) debrisBurst(enemy.x, enemy.y);
  explosionB(enemy.x, enemy.y, vx, vy);
}

int32_t aimOrDown(int32_t x, int32_t y, const GameObject* ship) {
  constexpr int32_t kDown = 12;
  if (!ship) return kDown;
  const int32_t aim = aimDirection(x, y, ship->x, ship->y);
  // A negative aim means there is no way to aim, as when standing on the ship.
  return aim < 0 ? kDown : aim;
}
