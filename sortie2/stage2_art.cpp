// The shared enemies' art in stage 2.
#include "engine/gunner.h"
#include "frames/stage2air.h"

using namespace frames::stage2air;

const GunnerArt gunnerArt{gunnerIdle, gunnerAttack, gunnerHurt, gunnerShell};
