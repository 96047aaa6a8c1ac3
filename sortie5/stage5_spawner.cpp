/*
 * Turns each stage-5 script record into an enemy, picking the class and spawn height from the
 * record's type and passing the record's x through. Most types appear above the view at
 * kStage5SpawnY. The rising burst shooter instead appears below it, at kStage5RisingSpawnY, with
 * its mode argument 1. The four ground-turret types share one class and differ only in their look.
 * Types outside the cases create nothing.
 */
#include "sortie5/stage5_spawner.h"

#include "enemies/burst_shooter.h"
#include "enemies/ground_turret.h"
#include "enemies/gunner.h"
#include "enemies/gunship.h"
#include "enemies/six_point_turret.h"
#include "enemies/tracking_diver.h"
#include "enemies/tracking_turret.h"
#include "sortie5/side_sweeper.h"
#include "sortie5/swoop_fighter.h"

void spawnStage5Object(const SpawnRecord& record) {
  const int32_t x = record.x;
  switch (record.type) {
    case stage5_type::kGunner:
      spawn<Gunner>(x, kStage5SpawnY);
      break;
    case stage5_type::kSideSweeper:  // its side and height come from its own constructor
      // The x passed here only tells its constructor which side to enter from.
      spawn<SideSweeper>(x, kStage5SpawnY);
      break;
    case stage5_type::kSwoopFighter:
      spawn<SwoopFighter>(x, kStage5SpawnY);
      break;
    case stage5_type::kBurstShooter:  // diving from the top
      spawn<BurstShooter>(x, kStage5SpawnY, 0);
      break;
    case stage5_type::kRisingBurstShooter:  // rising from below the view, inside the area's bounds
      spawn<BurstShooter>(x, kStage5RisingSpawnY, 1);
      break;
    case stage5_type::kTrackingDiver:
      spawn<TrackingDiver>(x, kStage5SpawnY);
      break;
    case stage5_type::kGroundTurret:  // ground turrets, looks 0 … 3
    case stage5_type::kGroundTurret1:
    case stage5_type::kGroundTurret2:
    case stage5_type::kGroundTurret3:
      // The look is the type's distance from the first turret type, so kGroundTurret2 gives look
      // 2.
      spawn<GroundTurret>(x, kStage5SpawnY, record.type - stage5_type::kGroundTurret);
      break;
    case stage5_type::kSixPointTurret:
      spawn<SixPointTurret>(x, kStage5SpawnY);
      break;
    case stage5_type::kTrackingTurret:
      spawn<TrackingTurret>(x, kStage5SpawnY);
      break;
    case stage5_type::kGunship:
      spawn<Gunship>(x, kStage5SpawnY);
      break;
    default:
      break;
  }
}
