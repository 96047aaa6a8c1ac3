/*
 * Hands a program's record to the layers that keep it: the build's switches, the signs, the enemy
 * art when given, and its frame tail, else the window's.
 */
#include "engine/frame_tail.h"
#include "stage/stage_build.h"
#include "stage/start_up.h"

void installStageProgram(const StageProgram& program) {
  installStageBuild(program.build);
  installStageSigns(program.art.signs);
  if (program.art.enemies != nullptr) installEnemyArt(*program.art.enemies);
  installFrameTail(program.frames.tail != nullptr ? *program.frames.tail : kWindowTail);
}

void installStageSigns(const StageSigns& signs) { stageSigns = signs; }
