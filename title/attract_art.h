// The looks the title gives the enemies it shares with the stage programs.
#pragma once

#include "enemies/enemy_art.h"

extern const EnemyArt kTitleEnemyArt;
