/*
 * Defines the shared credit count, which starts the program at zero.
 */
#include "engine/credits.h"

int32_t credits = 0;
