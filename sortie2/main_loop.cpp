// The stage-2 main loop: phases by scroll progress, the spawner, the stars, the boss, pacing,
// the game-over countdown, the pause, joining and continuing, and the colour cycling.
#include "engine/stage_flow.h"
#include "engine/tile_map.h"
#include "pc/soundkit.h"
#include "sortie2/boss_core.h"
#include "sortie2/stage2.h"
#include "sortie2/warp.h"
#include "stage/joins.h"
#include "stage/loop_steps.h"

namespace {

void phaseStep(Stage2Run& run) {
  if (stageProgress <= 350) {
    tileMap.scrollFrame();
  } else if (stageProgress < 7400) {
    warpStep(run);
  } else if (stageProgress < 8000) {
    slowDownStep(run);
  } else {
    if (run.handBackPending != 0) handBack(run);
    // Latched on the first frame at or past the mark, so no speed can step over it.
    if (run.starSwitchDone == 0 && stageProgress >= kStarSwitchProgress) {
      starsOnlyOverColour29();
      run.starSwitchDone = 1;
    }
    if (stageProgress > kStarSwitchProgress)
      tileMap.scrollFrameHalf();
    else
      tileMap.scrollFrame();
  }
}

}  // namespace

bool runMainLoop(Stage2Run& run) {
  run.warpSpeed = 0;
  run.handBackPending = 0;
  run.bossSpawned = 0;
  prepareMainLoop(run);

  for (;;) {
    if (leaveRequested(run)) return false;
    const int32_t start = tickCount;
    phaseStep(run);
    spawnDueObjects(run);
    starFieldStep();
    bossStep(stageProgress, kBossProgress, run.bossSpawned);
    keepMusicPlaying(run);
    if (stageCleared != 0) return true;
    waitFramePeriod(start, run.framePeriod);
    greyCountdown(run);
    pauseOnRequest(run);
    joinPlayers(run);
    cycleColours(run);
  }
}
