// Stage 5's script vocabulary (sortie5's spawner, the script compiler's "5").
#pragma once
#include "formats/stage_vocabulary.h"

namespace stage5_type {
constexpr int32_t kGunner = 0, kSideSweeper = 1, kSwoopFighter = 2, kBurstShooter = 3, kRisingBurstShooter = 4,
                  kTrackingDiver = 5, kSixPointTurret = 6, kTrackingTurret = 7, kGroundTurret = 8, kGroundTurret1 = 9,
                  kGroundTurret2 = 10, kGroundTurret3 = 11, kGunship = 12;
}  // namespace stage5_type

inline constexpr VocabularyType kStage5Types[] = {
    {stage5_type::kGunner, "gunner", TypeKind::air, 100},
    {stage5_type::kSideSweeper, "side-sweeper", TypeKind::air, 100},
    {stage5_type::kSwoopFighter, "swoop-fighter", TypeKind::air, 100},
    {stage5_type::kBurstShooter, "burst-shooter", TypeKind::air, 30},
    {stage5_type::kRisingBurstShooter, "rising-burst-shooter", TypeKind::air, 30},
    {stage5_type::kTrackingDiver, "tracking-diver", TypeKind::air, 30},
    {stage5_type::kSixPointTurret, "six-point-turret", TypeKind::ground, 100},
    {stage5_type::kTrackingTurret, "tracking-turret", TypeKind::ground, 100},
    {stage5_type::kGroundTurret, "ground-turret", TypeKind::ground, 150},
    {stage5_type::kGroundTurret1, "ground-turret-1", TypeKind::ground, 150},
    {stage5_type::kGroundTurret2, "ground-turret-2", TypeKind::ground, 150},
    {stage5_type::kGroundTurret3, "ground-turret-3", TypeKind::ground, 150},
    {stage5_type::kGunship, "gunship", TypeKind::air, 500},
};

// The loop starts at progress 362 and a record comes due 20 lines ahead, so every trigger up to
// 382 would spawn in the loop's first frame; from 7500 the map stands still, so a trigger above
// 7520 never comes due.
inline constexpr StageVocabulary kStage5Vocabulary{
    .stage = 5,
    .types = kStage5Types,
    .lead = 20,
    .first = {383, "it would come due with all the others in the loop's first frame"},
    .last = {7520, "the map stands still from 7500, so it never comes due"},
};
