#include "sortie2/stage2_spawner.h"

#include "enemies/ground_turret.h"
#include "enemies/gunner.h"
#include "enemies/gunship.h"
#include "engine/tile_map.h"
#include "sortie2/air_enemies.h"
#include "sortie2/droppers.h"
#include "sortie2/ground_enemies.h"

namespace {
constexpr int32_t kSpawnY = -20;
// Structures stand taller: they come in further up.
constexpr int32_t kStructureY = -40;
constexpr int32_t kFirstStructureType = 13;
constexpr int32_t kLastStructureType = 38;
// A structure's variant is its type less this.
constexpr int32_t kVariantOffset = 11;
}  // namespace

void spawnStage2Object(const SpawnRecord& record) {
  const int32_t x = record.x;
  switch (record.type) {
    case 0:
      spawn<Diver>(x, kSpawnY);
      break;
    case 1:
      spawn<CenteringDiver>(x, kSpawnY);
      break;
    case 3:
      spawn<SurgingDiver>(x, kSpawnY);
      break;
    case 8:
      spawn<Carrier>(x, kSpawnY);
      break;
    case 9:
      spawn<Gunner>(x, kSpawnY);
      break;
    case 2:
      spawn<Scenery>(x, kSpawnY);
      break;
    case 4:
      spawn<Gunship>(x, kSpawnY);
      break;
    case 5:
      spawn<PodLauncher>(x, kSpawnY);
      break;
    case 7:
      spawn<MineLayer>(x, kSpawnY);
      break;
    case 10:
      spawn<GroundVehicle>(x, kSpawnY);
      break;
    case 39:
      spawn<GroundTurret>(x, kSpawnY);
      break;
    default:
      if (record.type >= kFirstStructureType && record.type <= kLastStructureType)
        spawn<GroundStructure>(x, kStructureY, record.type - kVariantOffset);
      break;
  }
}
