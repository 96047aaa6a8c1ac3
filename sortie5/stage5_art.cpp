#include "sortie5/stage5_art.h"

#include "frames/stage2air.h"
#include "frames/stage5air.h"

// The gunner keeps the look it has over stage 2: it is drawn in the shared colours, which hold
// the same in stage 5's palette. The stage's own builds of the gunship and the turrets bring
// their art with them.
const EnemyArt kStage5EnemyArt{
    .gunner = {frames::stage2air::gunnerIdle, frames::stage2air::gunnerAttack, frames::stage2air::gunnerHurt,
               frames::stage2air::gunnerShell},
    .gunship = {},
    .turret = {},
    .trackingDiver = {frames::stage5air::diverCurveLeft, frames::stage5air::diverCurveRight},
};
