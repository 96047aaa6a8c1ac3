// The stage-6 program's run: what its main keeps besides every stage's run (stage/stage_run.h).
#pragma once
#include "stage/stage_program.h"
#include "stage/stage_run.h"

// Stage 6 as data: its entries, sounds, art, frames and end sequences.
extern const StageProgram kStage6Program;

struct Stage6Run : StageRun {
  Stage6Run() : StageRun(kStage6Program) {}
  // A mid-boss has been made; until then the director asks for one every frame from 6500.
  bool midBossListed = false;
};

// The pause's one frame: the map still while the distance director holds, else a line scrolled,
// so a pause never ends a hold. It makes no mid-boss; the loop's next frame does, at whatever
// distance it finds.
void stage6PauseFrame();

// The main loop; true when it ended because the stage was cleared.
bool runStage6Loop(Stage6Run& run);
