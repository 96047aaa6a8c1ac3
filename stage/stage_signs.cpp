/*
 * Holds the one shared StageSigns; every pointer stays null until a stage installs its art.
 */
#include "stage/stage_signs.h"

StageSigns stageSigns;
