#include "engine/stage_script.h"

StageScript stageScript;

void StageScript::load(const char*) {
  count = 0;
  next = 0;
}

void StageScript::spawnDue() {}
