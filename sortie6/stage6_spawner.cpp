#include "sortie6/stage6_spawner.h"

#include "enemies/six_point_turret.h"
#include "enemies/tracking_turret.h"
#include "sortie6/final_boss.h"

namespace {
// Every enemy comes in above the view.
constexpr int32_t kEntryY = -20;

bool finalBossPending = false;

void tryFinalBoss() { finalBossPending = spawn<FinalBoss>() == nullptr; }
}  // namespace

void spawnStage6Object(const SpawnRecord& record) {
  switch (record.type) {
    case 0:  // aimed shooter
    case 1:  // sliding gunner
    case 2:  // pod craft
    case 3:  // homing flyer
    case 4:  // spread shooter
    case 6:  // burst shooter
    case 7:  // rising burst shooter
    case 8:  // gunship
      break;
    case 5:
      spawn<SixPointTurret>(record.x, kEntryY);
      break;
    case 10:
      spawn<TrackingTurret>(record.x, kEntryY);
      break;
    case 11:
      spawn<SixPointBunker>(record.x, kEntryY);
      break;
    case 12:
      tryFinalBoss();
      break;
    default:  // 9 and anything outside the table
      break;
  }
}

void retryPendingBoss() {
  if (finalBossPending) tryFinalBoss();
}

bool bossPending() { return finalBossPending; }

void resetStage6Spawner() { finalBossPending = false; }
