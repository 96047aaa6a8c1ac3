/*
 * Turns each stage-6 script record into its enemy at the record's x, just above the view, through
 * one switch on the record's type. The final boss is the one case that can fail for want of a
 * slot. When it does, the shared flag finalBossPending stays set, and retryPendingBoss tries again
 * on later calls until spawn returns an object.
 */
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

// spawn returns null when no slot is free, so the flag is true exactly after a failed attempt and
// false again after the first success.
void tryFinalBoss() { finalBossPending = spawn<FinalBoss>() == nullptr; }
}  // namespace

void spawnStage6Object(const SpawnRecord& record) {
  switch (record.type) {
    case stage6_type::kAimedShooter:
      spawn<AimedShooter>(record.x, kEntryY);
      break;
    case stage6_type::kSlidingGunner:
      spawn<SlidingGunner>(record.x, kEntryY);
      break;
    case stage6_type::kPodCraft:
      spawn<PodCraft>(record.x, kEntryY);
      break;
    case stage6_type::kHomingFlyer:
      spawn<HomingFlyer>(record.x, kEntryY);
      break;
    case stage6_type::kSpreadShooter:
      spawn<SpreadShooter>(record.x, kEntryY);
      break;
    case stage6_type::kBurstShooter:
      spawn<BurstShooter>(record.x, kEntryY, 0);
      break;
    // The two burst shooters differ only in the third argument: 0 for the plain one, 1 for the
    // rising one.
    case stage6_type::kRisingBurstShooter:
      spawn<BurstShooter>(record.x, kEntryY, 1);
      break;
    case stage6_type::kGunship:
      spawn<Gunship>(record.x, kEntryY);
      break;
    case stage6_type::kSixPointTurret:
      spawn<SixPointTurret>(record.x, kEntryY);
      break;
    case stage6_type::kTrackingTurret:
      spawn<TrackingTurret>(record.x, kEntryY);
      break;
    case stage6_type::kSixPointBunker:
      spawn<SixPointBunker>(record.x, kEntryY);
      break;
    case stage6_type::kFinalBoss:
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
