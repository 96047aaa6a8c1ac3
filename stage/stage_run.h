// One run of a stage program: what every stage program keeps from start-up to shutdown. A
// program with state of its own (stage 2's warp) extends it; the title keeps its run in one too,
// leaving the fields of play alone.
#pragma once
#include <cstdint>

#include "engine/config.h"
#include "stage/stage_arguments.h"
#include "stage/stage_program.h"

struct StageRun {
  explicit StageRun(const StageProgram& record) : program(record) {}

  const StageProgram& program;
  StageArguments arguments;
  Config config;
  int32_t framePeriod = 0;
  // What startSound gave: the frame delay is divided by it while the looping MIDI song keeps time.
  int32_t framePeriodDivisor = 1;
  int32_t gameOverCountdown = 200;
  // Set while the ships fly without their keys (stage 2's warp, the fly-out): a ship that joins
  // then gets its keys when the controls are handed back, not before.
  bool controlsTaken = false;
  // The colours shown when the main loop began.
  uint8_t shownColours[768] = {};

  // The frame period for a frame delay, as the running music counts time.
  void setFrameDelay(int32_t delay) { framePeriod = framePeriodFor(delay, framePeriodDivisor); }
};
