// A stage program's start-up, in its designed order, and its shutdown with the hand-over files
// for the next program.
#pragma once
#include "stage/stage_program.h"
#include "stage/stage_run.h"

// Sets the engine up for the program: its profile, its signs, its art, its frame tail. The title
// installs its record this way too.
void installStageProgram(const StageProgram& program);
// The art of the stage flow's own objects (stage/stage_signs.h).
void installStageSigns(const StageSigns& signs);

// Start-up to the first screen; ends the program on a start-up failure.
void startStage(StageRun& run, int argc, char** argv);

// Whether the run leaves hand-over files: a cleared stage, and what the program's rule asks.
bool handoverDue(const StageProgram& program);
// Writes the ships' files and "$$i.$$$" with the program's digit when they are due. False when
// they could not all be written: then none is left, and the reason is on stderr.
bool writeStageHandover(const StageRun& run);

// Shutdown: keyboard, sound and music, hand-over files after a clear, archive.
[[noreturn]] void shutDownStage(const StageRun& run);
