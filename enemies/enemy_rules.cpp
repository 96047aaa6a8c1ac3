#include "enemies/enemy_rules.h"

#include <initializer_list>

#include "player/player.h"

void removeEnemy(Target* enemy) {
  targetTable.remove(enemy);
  delete enemy;
}

bool rammedShip(Target& enemy) {
  for (Player* ship : {player1, player2}) {
    if (ship && enemy.collidesWith(*ship)) {
      ship->hit();
      enemy.hit(100);
      return true;
    }
  }
  return false;
}
