// The stage's tile map and its scroller.
#pragma once
#include <cstdint>

// Lines scrolled since the map was loaded.
extern int32_t stageProgress;
