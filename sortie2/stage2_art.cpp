/*
 * Stage 2's enemy art. The gunner's frames come from the air set, the gunship's and the turret's
 * from the ground set. The turret gets a head frame for each direction and a crater frame, and
 * every other shared enemy kind is left empty.
 */
#include "sortie2/stage2_art.h"

#include "frames/stage2air.h"
#include "frames/stage2ground.h"

namespace {
using namespace frames::stage2ground;
// Indexed by direction; the list gives 24 head frames, head0 … head23, in order.
const Frame* const kHeadFrames[kDirections] = {&head0,  &head1,  &head2,  &head3,  &head4,  &head5,  &head6,  &head7,
                                               &head8,  &head9,  &head10, &head11, &head12, &head13, &head14, &head15,
                                               &head16, &head17, &head18, &head19, &head20, &head21, &head22, &head23};
}  // namespace

const EnemyArt kStage2EnemyArt{
    .gunner = {frames::stage2air::gunnerIdle, frames::stage2air::gunnerAttack, frames::stage2air::gunnerHurt,
               frames::stage2air::gunnerShell},
    .gunship = {gunshipFlight, gunshipTwinBeam, gunshipSideBullet, nullptr, nullptr},
    .turret = {.base = turretBase, .headFrames = kHeadFrames, .shot = turretShot, .crater = &crater},
    .aimedShooter = {},
    .burstShooter = {},
    .slidingGunner = {},
    // Stage 2 has no tracking divers, tracking or six-point turrets.
    .trackingDiver = {},
    .trackingTurret = {},
    .sixPoint = {},
};
