// Stage 6's script vocabulary (sortie6's spawner, the script compiler's "6").
#pragma once
#include "formats/stage_vocabulary.h"

namespace stage6_type {
constexpr int32_t kAimedShooter = 0, kSlidingGunner = 1, kPodCraft = 2, kHomingFlyer = 3, kSpreadShooter = 4,
                  kSixPointTurret = 5, kBurstShooter = 6, kRisingBurstShooter = 7, kGunship = 8, kTrackingTurret = 10,
                  kSixPointBunker = 11, kFinalBoss = 12;
}  // namespace stage6_type

inline constexpr VocabularyType kStage6Types[] = {
    {stage6_type::kAimedShooter, "aimed-shooter", TypeKind::air, 10},
    {stage6_type::kSlidingGunner, "sliding-gunner", TypeKind::air, 100},
    {stage6_type::kPodCraft, "pod-craft", TypeKind::air, 300},
    {stage6_type::kHomingFlyer, "homing-flyer", TypeKind::air, 50},
    {stage6_type::kSpreadShooter, "spread-shooter", TypeKind::air, 150},
    {stage6_type::kSixPointTurret, "six-point-turret", TypeKind::ground, 100},
    {stage6_type::kBurstShooter, "burst-shooter", TypeKind::air, 30},
    {stage6_type::kRisingBurstShooter, "rising-burst-shooter", TypeKind::air, 30},
    {stage6_type::kGunship, "gunship", TypeKind::air, 500},
    {stage6_type::kTrackingTurret, "tracking-turret", TypeKind::ground, 100},
    {stage6_type::kSixPointBunker, "six-point-bunker", TypeKind::ground, 100},
    {stage6_type::kFinalBoss, "final-boss", TypeKind::air, 40000},
};

// The loop starts at progress 281 and a record comes due 20 lines ahead, so a trigger below 303
// would spawn with all the others in the loop's first frame; progress stops at 7950, so a
// trigger above 7970 never comes due.
inline constexpr StageVocabulary kStage6Vocabulary{
    .stage = 6,
    .types = kStage6Types,
    .lead = 20,
    .first = {303, "it would come due with all the others in the loop's first frame"},
    .last = {7970, "progress stops at 7950, so it never comes due"},
};
