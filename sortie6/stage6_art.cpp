#include "sortie6/stage6_art.h"

#include "frames/stage6turrets.h"

// The shared enemies stage 6 flies get their stage-6 frames here as they join its script.
namespace {
namespace turrets = frames::stage6turrets;

const AnimStep* const kTrackingShots[kTrackingShotLooks] = {turrets::trackingShot0, turrets::trackingShot1,
                                                            turrets::trackingShot2, turrets::trackingShot3,
                                                            turrets::trackingShot4, turrets::trackingShot5};
}  // namespace

const EnemyArt kStage6EnemyArt{
    .gunner = {},
    .gunship = {},
    .turret = {},
    .trackingDiver = {},
    .trackingTurret = {turrets::trackingClosed, turrets::trackingOpen, kTrackingShots},
    .sixPoint = {turrets::sixPointCycle, turrets::sixPointShot},
};
