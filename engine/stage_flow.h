// Program-wide state of a stage's flow that the objects of the stage also touch.
#pragma once
#include <cstdint>

// Set by the stage's last boss when it dies; the main loop ends the stage on it.
extern int32_t stageCleared;
