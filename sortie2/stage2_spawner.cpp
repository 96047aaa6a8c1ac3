/*
 * Turns each script record into the object its type names, at the record's x and at a fixed height
 * above the view. Structure types are converted into a variant for GroundStructure.
 */
#include "sortie2/stage2_spawner.h"

#include "enemies/ground_turret.h"
#include "enemies/gunner.h"
#include "enemies/gunship.h"
#include "engine/tile_map.h"
#include "sortie2/air_enemies.h"
#include "sortie2/droppers.h"
#include "sortie2/ground_enemies.h"

namespace {
// Above the top of the view, so new objects come in from off-screen.
constexpr int32_t kSpawnY = -20;
// Structures stand taller: they come in further up.
constexpr int32_t kStructureY = -40;
}  // namespace

void spawnStage2Object(const SpawnRecord& record) {
  const int32_t x = record.x;
  switch (record.type) {
    case stage2_type::kDiver:
      spawn<Diver>(x, kSpawnY);
      break;
    case stage2_type::kCenteringDiver:
      spawn<CenteringDiver>(x, kSpawnY);
      break;
    case stage2_type::kSurgingDiver:
      spawn<SurgingDiver>(x, kSpawnY);
      break;
    case stage2_type::kCarrier:
      spawn<Carrier>(x, kSpawnY);
      break;
    case stage2_type::kGunner:
      spawn<Gunner>(x, kSpawnY);
      break;
    case stage2_type::kScenery:
      spawn<Scenery>(x, kSpawnY);
      break;
    case stage2_type::kGunship:
      spawn<Gunship>(x, kSpawnY);
      break;
    case stage2_type::kPodLauncher:
      spawn<PodLauncher>(x, kSpawnY);
      break;
    case stage2_type::kMineLayer:
      spawn<MineLayer>(x, kSpawnY);
      break;
    case stage2_type::kGroundVehicle:
      spawn<GroundVehicle>(x, kSpawnY);
      break;
    case stage2_type::kGroundTurret:
      spawn<GroundTurret>(x, kSpawnY);
      break;
    // Types without a case and outside the structure range create nothing.
    default:
      // Subtracting the offset turns a structure script type into the variant whose still frame
      // and slot GroundStructure uses.
      if (record.type >= stage2_type::kFirstStructure && record.type <= stage2_type::kLastStructure)
        spawn<GroundStructure>(x, kStructureY, record.type - stage2_type::kStructureVariantOffset);
      break;
  }
}
