// The title's attract stage's script vocabulary ("stage11.scr": the title's spawner, the script
// compiler's "1"). Type 1 and every type from 16 on create nothing.
#pragma once
#include "formats/stage_vocabulary.h"

namespace attract_type {
constexpr int32_t kAcceleratingDiver = 0, kSlidingGunner = 2, kAimedShooter = 3, kGunship = 4, kTrackingDiver = 5,
                  kGroundTargetA = 6, kOpeningGroundTarget = 7, kTurretLook0 = 8, kTurretLook1 = 9, kTurretLook2 = 10,
                  kTurretLook3 = 11, kGroundTargetB = 12, kTurretHatchA = 13, kTurretHatchB = 14,
                  kSmallGroundTarget = 15;
}  // namespace attract_type

inline constexpr VocabularyType kAttractTypes[] = {
    {attract_type::kAcceleratingDiver, "accelerating-diver", TypeKind::air, 100},
    {attract_type::kSlidingGunner, "sliding-gunner", TypeKind::air, 100},
    {attract_type::kAimedShooter, "aimed-shooter", TypeKind::air, 10},
    {attract_type::kGunship, "gunship", TypeKind::air, 500},
    {attract_type::kTrackingDiver, "tracking-diver", TypeKind::air, 30},
    {attract_type::kGroundTargetA, "target-a", TypeKind::ground, 100},
    {attract_type::kOpeningGroundTarget, "opening-target", TypeKind::ground, 100},
    {attract_type::kTurretLook0, "turret-0", TypeKind::ground, 150},
    {attract_type::kTurretLook1, "turret-1", TypeKind::ground, 150},
    {attract_type::kTurretLook2, "turret-2", TypeKind::ground, 150},
    {attract_type::kTurretLook3, "turret-3", TypeKind::ground, 150},
    {attract_type::kGroundTargetB, "target-b", TypeKind::ground, 100},
    {attract_type::kTurretHatchA, "hatch-a", TypeKind::ground, 0},
    {attract_type::kTurretHatchB, "hatch-b", TypeKind::ground, 0},
    {attract_type::kSmallGroundTarget, "small-target", TypeKind::ground, 20},
};

// The spawner first runs at progress 201 and a record comes due 20 lines ahead, so every trigger
// up to 221 would spawn in the first frame; a script starts above that.
inline constexpr StageVocabulary kAttractVocabulary{
    .stage = 1,
    .types = kAttractTypes,
    .lead = 20,
    .first = {222, "it would come due with all the others in the attract stage's first frame"},
    .last = kNoLastTrigger,
};
