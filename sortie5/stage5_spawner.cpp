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
    case 0:
      spawn<Gunner>(x, kStage5SpawnY);
      break;
    case 1:  // its side and height come from its own constructor
      spawn<SideSweeper>(x, kStage5SpawnY);
      break;
    case 2:
      spawn<SwoopFighter>(x, kStage5SpawnY);
      break;
    case 3:  // diving from the top
      spawn<BurstShooter>(x, kStage5SpawnY, 0);
      break;
    case 4:  // rising from below the view, inside the area's bounds
      spawn<BurstShooter>(x, kStage5RisingSpawnY, 1);
      break;
    case 5:
      spawn<TrackingDiver>(x, kStage5SpawnY);
      break;
    case 8:  // ground turrets, looks 0 … 3
    case 9:
    case 10:
    case 11:
      spawn<GroundTurret>(x, kStage5SpawnY, record.type - 8);
      break;
    case 6:
      spawn<SixPointTurret>(x, kStage5SpawnY);
      break;
    case 7:
      spawn<TrackingTurret>(x, kStage5SpawnY);
      break;
    case 12:
      spawn<Gunship>(x, kStage5SpawnY);
      break;
    default:
      break;
  }
}
