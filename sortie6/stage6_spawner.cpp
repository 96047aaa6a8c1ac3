#include "sortie6/stage6_spawner.h"

#include "sortie6/final_boss.h"

namespace {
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
    case 5:  // six-point turret
    case 6:  // burst shooter
    case 7:  // rising burst shooter
    case 8:  // gunship
    case 10:  // tracking turret
    case 11:  // six-point bunker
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
