// The stage-6 main loop: the grey countdown, the pause, joining and continuing, the colour
// cycle, the distance step with its mid-boss and holds, a pending final boss and the spawner,
// the music's keep-alive and the pacing, in that order.
#include "engine/stage_flow.h"
#include "engine/tile_map.h"
#include "pc/soundkit.h"
#include "sortie6/distance_director.h"
#include "sortie6/mid_boss.h"
#include "sortie6/stage6.h"
#include "sortie6/stage6_spawner.h"
#include "stage/joins.h"
#include "stage/loop_steps.h"

namespace {

DistanceStep currentStep(bool midBossListed) {
  return directDistance({.progress = stageProgress,
                         .midBossListed = midBossListed,
                         .midBossDestroyed = midBossDestroyed != 0,
                         .stageCleared = stageCleared != 0});
}

void runFrame(const DistanceStep& step) {
  if (step.hold)
    tileMap.stillFrame();
  else
    tileMap.scrollFrame();
}

void distanceStep(Stage6Run& run) {
  const DistanceStep step = currentStep(run.midBossListed);
  if (step.makeMidBoss && spawn<MidBoss>() != nullptr) run.midBossListed = true;
  runFrame(step);
}

}  // namespace

// The director asked as if the mid-boss were listed: the pause only chooses its frame.
void stage6PauseFrame() { runFrame(currentStep(true)); }

bool runStage6Loop(Stage6Run& run) {
  prepareMainLoop(run);
  for (;;) {
    if (leaveRequested(run)) return false;
    const int32_t start = tickCount;
    greyCountdown(run);
    pauseOnRequest(run);
    joinPlayers(run);
    cycleColours(run);
    distanceStep(run);
    // A final boss that found no slot in an earlier frame first, then the records due now.
    retryPendingBoss();
    spawnDueObjects(run);
    if (stageCleared != 0) return true;
    keepMusicPlaying(run);
    waitFramePeriod(start, run.framePeriod);
  }
}
