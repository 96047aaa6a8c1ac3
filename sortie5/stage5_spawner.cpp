#include "sortie5/stage5_spawner.h"

#include "enemies/gunner.h"

void spawnStage5Object(const SpawnRecord& record) {
  const int32_t x = record.x;
  switch (record.type) {
    case 0:
      spawn<Gunner>(x, kStage5SpawnY);
      break;
    case 1:   // side sweeper: its side and height come from its own constructor
    case 2:   // swoop fighter
    case 3:   // burst shooter
    case 4:   // rising burst shooter, at kStage5RisingSpawnY
    case 5:   // tracking diver
    case 6:   // six-point turret
    case 7:   // tracking turret
    case 8:   // ground turrets, looks 0 … 3
    case 9:
    case 10:
    case 11:
    case 12:  // gunship
      break;
    default:
      break;
  }
}
