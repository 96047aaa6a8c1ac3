// Stage 5's look for the enemies it shares with other programs; main installs it at start-up.
#pragma once
#include "enemies/enemy_art.h"

extern const EnemyArt kStage5EnemyArt;
