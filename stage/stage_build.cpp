/*
 * Installs each layer's switches from one build record, one call per layer.
 */
#include "stage/stage_build.h"

void installStageBuild(const StageBuild& build) {
  installObjectSwitches(build.objects);
  installShipSwitches(build.ship);
  installEffectSwitches(build.effects);
  installEnemySwitches(build.enemies);
}
