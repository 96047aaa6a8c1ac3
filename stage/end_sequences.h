// The end sequences: stage clear (run-on, tally, fly-out) and game over or Esc (red, then
// black), each paced, scrolled, tinted and faded as the program's record says.
#pragma once
#include <cstdint>

#include "stage/stage_run.h"

struct Player;

void stageClearSequence(StageRun& run);
void gameOverSequence(const StageRun& run);

// The tally's steps. One medal of each kind counted out for player p (0 or 1), with a tick.
void countMedals(int p);
// Every present player's medals counted out; false with no player present.
bool tallyDone();
// One pixel a frame in x toward spotX and in y toward line 160.
void steerToward(Player& ship, int32_t spotX);
