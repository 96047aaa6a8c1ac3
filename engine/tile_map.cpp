#include "engine/tile_map.h"

int32_t stageProgress = 0;
