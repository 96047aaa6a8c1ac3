// The stage-2 program's run: what its main keeps between start-up, the intro, the main loop,
// the end sequences and the shutdown.
#pragma once
#include <cstdint>
#include <string>

#include "engine/config.h"
#include "engine/stage_arguments.h"

struct Stage2Run {
  StageArguments arguments;
  Config config;
  int32_t framePeriod = 0;
  int32_t gameOverCountdown = 200;
  int32_t warpSpeed = 0;
  int32_t handBackPending = 0;
  int32_t bossSpawned = 0;
  int32_t starSwitchDone = 0;
  uint8_t shownColours[768] = {};
};

// Sound ids of the stage's effects (engine/stage_effects.h).
enum Stage2Sound : int32_t {
  kSoundPause = 10,     // item3.wav
  kSoundTallyTick = 11, // item4.wav
  kSoundReady = 20,
  kSoundWhoosh = 21,
  kSoundWarp = 23,
};

constexpr int32_t kBossProgress = 14500;
constexpr int32_t kStarSwitchProgress = 12560;

// Start-up to the first screen; ends the program on a start-up failure.
void startStage2(Stage2Run& run, int argc, char** argv);
// The main loop; true when it ended because the stage was cleared.
bool runMainLoop(Stage2Run& run);
// A player joining or continuing, p 1 or 2; `signal` skips the controller's test (the tally's
// automatic continue).
void joinPlayer(Stage2Run& run, int p, bool signal);
void stageClearSequence(Stage2Run& run);
void gameOverSequence();
// Shutdown: keyboard, sound and music, hand-over files after a clear, archive.
[[noreturn]] void shutDownStage2(Stage2Run& run);

// Each present ship's keys: the configured ones, or six 0 codes while the controls are taken.
void bindConfiguredKeys(const Stage2Run& run, struct Player& ship);
void takeControls();
