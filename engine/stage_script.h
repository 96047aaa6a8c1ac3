// A stage program's stage script: records of type, x and trigger, spawned by scroll progress.
// This first form reads nothing and spawns nothing; the stage's enemies bring the loader and the
// spawner.
#pragma once
#include <cstdint>

struct StageScript {
  void load(const char* name);
  // The records that have come due at the current stageProgress.
  void spawnDue();

  int32_t count = 0;
  int32_t next = 0;
};

extern StageScript stageScript;
