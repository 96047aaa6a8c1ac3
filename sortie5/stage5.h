// The stage-5 program's run: what its main keeps besides every stage's run (stage/stage_run.h)
// between start-up, the intro, the main loop, the end sequences and the shutdown.
#pragma once
#include <cstdint>

#include "stage/stage_program.h"
#include "stage/stage_run.h"

// Stage 5 as data: its entries, sounds, art, frames and end sequences.
extern const StageProgram kStage5Program;

struct Stage5Run : StageRun {
  Stage5Run() : StageRun(kStage5Program) {}
  // The boss has been listed; until then the loop asks for one every frame from 6000.
  bool bossListed = false;
};

// The boss comes in the first frame that starts at or past this progress without one listed,
// so neither a pause nor a full list can step over it.
constexpr int32_t kHoverBossProgress = 6000;
// From here the map stands still until the boss is destroyed.
constexpr int32_t kStillProgress = 7500;

// One frame of the stage: the map still from kStillProgress on, else one line scrolled. The
// pause's one frame is the same, so the still stage never moves.
void stage5Frame();

// The boss's landmark: a HoverBoss tried in every frame from kHoverBossProgress until one is
// listed.
void hoverBossStep(Stage5Run& run);

// The main loop; true when it ended because the stage was cleared.
bool runStage5Loop(Stage5Run& run);
