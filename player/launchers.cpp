#include "player/launchers.h"

void ArcMissileLauncher::fire(int32_t, int32_t) {}
void HomingMissileLauncher::fire(int32_t, int32_t) {}
void HomingLaserLauncher::fire(int32_t, int32_t, int32_t) {}
