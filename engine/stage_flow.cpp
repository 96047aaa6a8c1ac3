#include "engine/stage_flow.h"

int32_t stageCleared = 0;
