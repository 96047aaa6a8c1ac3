#include "title/attract_art.h"

#include "engine/direction.h"
#include "frames/attract.h"
#include "frames/stage6air.h"

namespace {
namespace fa = frames::attract;
namespace air = frames::stage6air;

// The standing turret's head never turns: every direction shows it facing down.
constexpr const Frame* kHeadFrames[kDirections] = {
    &fa::turretHead, &fa::turretHead, &fa::turretHead, &fa::turretHead, &fa::turretHead, &fa::turretHead,
    &fa::turretHead, &fa::turretHead, &fa::turretHead, &fa::turretHead, &fa::turretHead, &fa::turretHead,
    &fa::turretHead, &fa::turretHead, &fa::turretHead, &fa::turretHead, &fa::turretHead, &fa::turretHead,
    &fa::turretHead, &fa::turretHead, &fa::turretHead, &fa::turretHead, &fa::turretHead, &fa::turretHead};
}  // namespace

const EnemyArt kTitleEnemyArt{
    .gunner = {},
    // Stage 2's gunship in the shared block; the title's never fires.
    .gunship = {.flight = fa::gunshipFlight},
    .turret = {.base = fa::turretLook0,
               .headFrames = kHeadFrames,
               .crater = &fa::craterTurret,
               .looks = {fa::turretLook0, fa::turretLook1, fa::turretLook2, fa::turretLook3}},
    // Stage 6's flyers as they are: their frames keep to the shared block.
    .aimedShooter = {.swoopRight = air::aimedSwoopRight, .swoopLeft = air::aimedSwoopLeft, .bullet = air::aimedBullet},
    .burstShooter = {},
    .slidingGunner = {.body = air::sliderBody, .bodyHit = &air::sliderHit, .gun = air::timedGun, .shot = air::gunShot},
    // It comes straight down here: both curves are the one straight table.
    .trackingDiver = {.curveLeft = fa::trackingDiver, .curveRight = fa::trackingDiver},
    .trackingTurret = {},
    .sixPoint = {},
};
