#include "sortie2/stage2_spawner.h"

#include "engine/gunner.h"
#include "engine/tile_map.h"
#include "sortie2/air_enemies.h"

namespace {
constexpr int32_t kSpawnY = -20;
}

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
    // 2 scenery, 4 gunship, 5 pod launcher, 7 mine layer, 10 ground vehicle, 13-38 ground
    // structures (at y −40), 39 ground turret: their classes join the stage with the ground.
    default:
      break;
  }
}

void StageScript::spawnDue() { spawnDue(stageProgress, spawnStage2Object); }
