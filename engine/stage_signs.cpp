/*
 * Defines the program's single StageSigns object.
 */
#include "engine/stage_signs.h"

StageSigns stageSigns;
