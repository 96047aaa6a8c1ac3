/*
 * Holds the installed enemy art record; installEnemyArt copies it whole.
 */
#include "enemies/enemy_art.h"

EnemyArt enemyArt;

void installEnemyArt(const EnemyArt& art) { enemyArt = art; }
