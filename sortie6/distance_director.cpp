/*
 * One frame's decision. Both holds use >=, so each lasts until its boss's flag is set.
 */
#include "sortie6/distance_director.h"

DistanceStep directDistance(const DistanceState& state) {
  const int32_t at = state.progress;
  return {.makeMidBoss = at >= kMidBossDistance && !state.midBossListed,
          .hold = (at >= kMidBossHold && !state.midBossDestroyed) || (at >= kFinalBossHold && !state.stageCleared)};
}
