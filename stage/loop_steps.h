// The steps of a stage program's main loop that every program takes, each program in its own
// order (stage 2's loop is sortie2/main_loop.cpp), and the intro before it.
#pragma once
#include "stage/stage_run.h"

// The intro with the program's intro frame.
void runStageIntro(const StageRun& run);

// Before the first frame: the shown colours noted, then what the program's preparation asks
// (the pale target, the stamp of the music's start, the controls taken), and the game-over
// countdown armed.
void prepareMainLoop(StageRun& run);

// Esc held, or the game-over countdown run out.
bool leaveRequested(const StageRun& run);
// The script's records that have come due, through the program's table.
void spawnDueObjects(const StageRun& run);
// The digitised music started again once the program's period has passed.
void keepMusicPlaying(const StageRun& run);
// The same while the game is paused, with the program's pause period.
void keepMusicWhilePaused(const StageRun& run);
// With no ship in play: one frame less to game over, and the colours grey.
void greyCountdown(StageRun& run);
// P pressed: the pause, with the program's frame and the music kept going.
void pauseOnRequest(const StageRun& run);
// The program's colour ranges rotated one entry.
void cycleColours(const StageRun& run);
