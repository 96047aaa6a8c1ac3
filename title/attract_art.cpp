#include "title/attract_art.h"

#include "engine/direction.h"
#include "frames/attract.h"

namespace {
namespace fa = frames::attract;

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
    .aimedShooter = {},
    .burstShooter = {},
    .slidingGunner = {},
    .trackingDiver = {},
    .trackingTurret = {},
    .sixPoint = {},
};
