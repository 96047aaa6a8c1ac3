#include "sortie6/stage6_spawner.h"

#include "enemies/aimed_shooter.h"
#include "enemies/burst_shooter.h"
#include "enemies/gunship.h"
#include "enemies/six_point_turret.h"
#include "enemies/sliding_gunner.h"
#include "enemies/tracking_turret.h"
#include "sortie6/final_boss.h"
#include "sortie6/homing_flyer.h"
#include "sortie6/pod_craft.h"
#include "sortie6/spread_shooter.h"

namespace {
// Every enemy comes in above the view.
constexpr int32_t kEntryY = -20;

bool finalBossPending = false;

void tryFinalBoss() { finalBossPending = spawn<FinalBoss>() == nullptr; }
}  // namespace

void spawnStage6Object(const SpawnRecord& record) {
  switch (record.type) {
    case 0:
      spawn<AimedShooter>(record.x, kEntryY);
      break;
    case 1:
      spawn<SlidingGunner>(record.x, kEntryY);
      break;
    case 2:
      spawn<PodCraft>(record.x, kEntryY);
      break;
    case 3:
      spawn<HomingFlyer>(record.x, kEntryY);
      break;
    case 4:
      spawn<SpreadShooter>(record.x, kEntryY);
      break;
    case 6:
      spawn<BurstShooter>(record.x, kEntryY, 0);
      break;
    case 7:
      spawn<BurstShooter>(record.x, kEntryY, 1);
      break;
    case 8:
      spawn<Gunship>(record.x, kEntryY);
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
    case kFinalBossRecord:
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
