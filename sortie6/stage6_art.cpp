#include "sortie6/stage6_art.h"

#include "frames/stage6air.h"

namespace air = frames::stage6air;

// Stage 6 flies no gunner and has its own turrets: those parts of the record stay empty.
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
};
