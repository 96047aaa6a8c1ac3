// The stage-2 program's run: what its main keeps besides every stage's run (stage/stage_run.h)
// between start-up, the intro, the main loop, the end sequences and the shutdown.
#pragma once
#include <cstdint>

#include "stage/stage_program.h"
#include "stage/stage_run.h"

// Stage 2 as data: its entries, sounds, art, frames and end sequences.
extern const StageProgram kStage2Program;

struct Stage2Run : StageRun {
  Stage2Run() : StageRun(kStage2Program) {}
  int32_t warpSpeed = 0;
  int32_t handBackPending = 0;
  int32_t bossSpawned = 0;
  int32_t starSwitchDone = 0;
};

// Stage 2's own sounds (the shared ones are in stage/stage_sounds.h).
enum Stage2Sound : int32_t {
  kSoundWarp = 23,
};

constexpr int32_t kBossProgress = 14500;
constexpr int32_t kStarSwitchProgress = 12560;

// The main loop; true when it ended because the stage was cleared.
bool runMainLoop(Stage2Run& run);
