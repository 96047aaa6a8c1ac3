// The stage-5 main loop: the grey countdown, the pause, joining and continuing, the spawner
// (whose objects run in this same frame), the boss, one line scrolled or the still frame, the
// clear, the music's keep-alive and the pacing, in that order.
#include "engine/spawn.h"
#include "engine/stage_flow.h"
#include "engine/tile_map.h"
#include "pc/soundkit.h"
#include "sortie5/hover_boss.h"
#include "sortie5/stage5.h"
#include "stage/joins.h"
#include "stage/loop_steps.h"

void stage5Frame() {
  if (stageProgress >= kStillProgress)
    tileMap.stillFrame();
  else
    tileMap.scrollFrame();
}

void hoverBossStep(Stage5Run& run) {
  if (run.bossListed || stageProgress < kHoverBossProgress) return;
  run.bossListed = spawn<HoverBoss>() != nullptr;
}

bool runStage5Loop(Stage5Run& run) {
  prepareMainLoop(run);
  for (;;) {
    if (leaveRequested(run)) return false;
    const int32_t start = tickCount;
    greyCountdown(run);
    pauseOnRequest(run);
    joinPlayers(run);
    spawnDueObjects(run);
    hoverBossStep(run);
    stage5Frame();
    if (stageCleared != 0) return true;
    keepMusicPlaying(run);
    waitFramePeriod(start, run.framePeriod);
  }
}
