// The title menu and the options screen behind it.
#pragma once
#include <cstdint>

#include "engine/config.h"
#include "stage/stage_run.h"

// Runs the menu until a choice is made, sets the run's title choice and fades the screen to black.
void runTitleMenu(StageRun& run);
// Runs the options screen until Esc: the run's speed and volumes change and apply.
void runOptionsScreen(StageRun& run);

// The choice the attract stage's end makes: two players on the two-player item, else one.
int32_t menuChoiceAtAttractEnd(int32_t current);
// Up and Down move the highlight within 0 … last, without wrapping; other keys leave it.
int32_t menuMove(int32_t current, int key, int32_t last);
// Left or Right on an options row changes its value within its range (row 0 the frame delay,
// 1 the effect volume, 2 the music volume); other keys change nothing.
void adjustOption(Config& config, int32_t row, int key);
// The knob's offset from the bar's centre for the row's value: 0 … 100, 100 the fastest or loudest.
int32_t knobOffset(const Config& config, int32_t row);
