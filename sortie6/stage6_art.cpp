#include "sortie6/stage6_art.h"

// The shared enemies stage 6 flies get their stage-6 frames here as they join its script.
const EnemyArt kStage6EnemyArt{};
