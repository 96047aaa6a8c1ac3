/*
 * Gathers stage 6's looks for the enemy classes that several programs share into one record,
 * kStage6EnemyArt. The program record's art names it, and the start-up installs it before any
 * enemy is made. The tracking turret takes its shot looks through a local array of pointers.
 */
#include "sortie6/stage6_art.h"

#include "frames/stage6air.h"
#include "frames/stage6turrets.h"

namespace air = frames::stage6air;

namespace {
namespace turrets = frames::stage6turrets;

// The six shot looks in order 0 to 5, sized by kTrackingShotLooks; if that count were larger, the
// entries after the sixth would be null.
const AnimStep* const kTrackingShots[kTrackingShotLooks] = {turrets::trackingShot0, turrets::trackingShot1,
                                                            turrets::trackingShot2, turrets::trackingShot3,
                                                            turrets::trackingShot4, turrets::trackingShot5};
}  // namespace

// Stage 6 flies no gunner and has its own turrets in place of stage 2's: those parts stay empty.
const EnemyArt kStage6EnemyArt{
    .gunner = {},
    .gunship = {.flight = air::gunshipHull,
                .twinBeam = nullptr,
                .sideBullet = nullptr,
                .glow = &air::gunshipGlow,
                .volley = air::gunshipVolley},
    .turret = {},
    .aimedShooter = {.swoopRight = air::aimedSwoopRight, .swoopLeft = air::aimedSwoopLeft, .bullet = air::aimedBullet},
    .burstShooter = {.diveAndTurn = air::burstDiveAndTurn,
                     .riseAndTurn = air::burstRiseAndTurn,
                     .shot = air::burstShooterShot},
    .slidingGunner = {.body = air::sliderBody, .bodyHit = &air::sliderHit, .gun = air::timedGun, .shot = air::gunShot},
    .trackingDiver = {},
    .trackingTurret = {turrets::trackingClosed, turrets::trackingOpen, kTrackingShots},
    .sixPoint = {turrets::sixPointCycle, turrets::sixPointShot},
};
