// A stage program's whole run: start-up, intro, the program's own main loop, the end sequence
// that its result chooses, shutdown.
#pragma once
#include "stage/end_sequences.h"
#include "stage/loop_steps.h"
#include "stage/start_up.h"

// `mainLoop` is true when it ended because the stage was cleared.
template <class Run>
[[noreturn]] void playStage(Run& run, int argc, char** argv, bool (*mainLoop)(Run&)) {
  startStage(run, argc, argv);
  runStageIntro(run);
  if (mainLoop(run))
    stageClearSequence(run);
  else
    gameOverSequence(run);
  shutDownStage(run);
}
