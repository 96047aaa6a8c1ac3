#include "sortie5/stage5_art.h"

#include "frames/stage2air.h"
#include "frames/stage5air.h"
#include "frames/stage5crater.h"
#include "frames/stage5turrets.h"
#include "frames/stage6air.h"
#include "frames/stage6turrets.h"

namespace {
namespace turrets = frames::stage5turrets;
const Frame* const kHeadFrames[kDirections] = {
    &turrets::head0,  &turrets::head1,  &turrets::head2,  &turrets::head3,  &turrets::head4,  &turrets::head5,
    &turrets::head6,  &turrets::head7,  &turrets::head8,  &turrets::head9,  &turrets::head10, &turrets::head11,
    &turrets::head12, &turrets::head13, &turrets::head14, &turrets::head15, &turrets::head16, &turrets::head17,
    &turrets::head18, &turrets::head19, &turrets::head20, &turrets::head21, &turrets::head22, &turrets::head23};
namespace six = frames::stage6turrets;
namespace air6 = frames::stage6air;
const AnimStep* const kTrackingShots[kTrackingShotLooks] = {six::trackingShot0, six::trackingShot1, six::trackingShot2,
                                                            six::trackingShot3, six::trackingShot4, six::trackingShot5};
}  // namespace

// The gunner keeps the look it has over stage 2: it is drawn in the shared colours, which hold
// the same in stage 5's palette. The ground turret is repainted in them, with a base for each of
// its four looks. The tracking and six-point turrets are stage 6's, the six-point one on its
// riding table with the shot that drops straight down. The burst shooter and the glowing gunship
// fly stage 6's steps in stage 5's own looks, relief models like its other flyers whose hulls cast
// the shadows of their outlines; their shots and the gunship's glow are stage 6's.
const EnemyArt kStage5EnemyArt{
    .gunner = {frames::stage2air::gunnerIdle, frames::stage2air::gunnerAttack, frames::stage2air::gunnerHurt,
               frames::stage2air::gunnerShell},
    .gunship = {.flight = frames::stage5air::gunshipHull,
                .twinBeam = nullptr,
                .sideBullet = nullptr,
                .glow = &air6::gunshipGlow,
                .volley = air6::gunshipVolley},
    .turret = {.base = turrets::baseLook0,
               .headFrames = kHeadFrames,
               .shot = turrets::turretShot,
               .crater = &frames::stage5crater::turretCrater,
               .looks = {turrets::baseLook0, turrets::baseLook1, turrets::baseLook2, turrets::baseLook3}},
    .aimedShooter = {},
    .burstShooter = {.diveAndTurn = frames::stage5air::burstDiveAndTurn,
                     .riseAndTurn = frames::stage5air::burstRiseAndTurn,
                     .shot = air6::burstShooterShot},
    .slidingGunner = {},
    .trackingDiver = {frames::stage5air::diverCurveLeft, frames::stage5air::diverCurveRight},
    .trackingTurret = {six::trackingClosed, six::trackingOpen, kTrackingShots},
    .sixPoint = {six::sixPointRide, six::sixPointDrop},
};
