/*
 * Holds the steps a stage's main loop calls, each reading only the run and its program record, so
 * a program's loop only chooses their order. prepareMainLoop must run once before the first frame:
 * it notes the shown colours and arms the countdown that greyCountdown lowers and leaveRequested
 * tests.
 */
#include "stage/loop_steps.h"

#include "engine/keyboard.h"
#include "engine/palette.h"
#include "engine/stage_flow.h"
#include "engine/stage_script.h"
#include "engine/tile_map.h"
#include "pc/scan_codes.h"
#include "pc/soundkit.h"
#include "player/player.h"
#include "stage/intro.h"
#include "stage/joins.h"
#include "stage/pause.h"
#include "stage/stage_sounds.h"

void runStageIntro(const StageRun& run) { runIntro(run.framePeriod, kSoundReady, run.program.frames.introScroll); }

void prepareMainLoop(StageRun& run) {
  const LoopPreparation& preparation = run.program.preparation;
  palette.getColors(run.shownColours);
  if (preparation.paleTarget)
    for (int16_t i = 1; i < 256; ++i) {
      const uint8_t* c = run.shownColours + i * 3;
      palette.setTargetColor(i, static_cast<uint8_t>(c[0] / 3 + 40), static_cast<uint8_t>(c[1] / 3 + 40),
                             static_cast<uint8_t>(c[2] / 3 + 40));
    }
  if (preparation.stampMusicStart) musicStartTick = tickCount;
  if (preparation.takeControls) takeControls(run);
  run.gameOverCountdown = 200;
}

bool leaveRequested(const StageRun& run) { return keyDown[scan::kEsc] != 0 || run.gameOverCountdown == 0; }

void spawnDueObjects(const StageRun& run) {
  const StageSpawning& spawning = run.program.spawning;
  stageScript.spawnDue(stageProgress, spawning.lead, spawning.create);
}

void keepMusicPlaying(const StageRun& run) { keepDigitisedMusic(run.config, run.program.keepAlive.playing); }

void keepMusicWhilePaused(const StageRun& run) { keepDigitisedMusic(run.config, run.program.keepAlive.paused); }

void greyCountdown(StageRun& run) {
  if (player1 != nullptr || player2 != nullptr) return;
  --run.gameOverCountdown;
  palette.greyColors();
}

void pauseOnRequest(const StageRun& run) {
  if (takeKeyPress(scan::kP) == 0) return;
  pauseGame(kSoundPause, run.program.frames.pauseFrame, [&run] { keepMusicWhilePaused(run); });
}

void cycleColours(const StageRun& run) {
  const ColourCycle& cycle = run.program.colourCycle;
  // Range r covers the four entries from first + 4·r. Stage 6's single range at 224 therefore
  // rotates entries 224 to 227.
  for (int16_t range = 0; range < cycle.ranges; ++range)
    palette.rotateRangeLeft(static_cast<int16_t>(cycle.first + 4 * range), 4);
}
