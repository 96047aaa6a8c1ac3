// The attract script's types: what each record of "stage11.scr" creates. Type 1 and every type
// from 16 on create nothing.
#pragma once
#include <cstdint>

namespace attract_type {
constexpr int32_t kAcceleratingDiver = 0, kSlidingGunner = 2, kAimedShooter = 3, kGunship = 4, kTrackingDiver = 5,
                  kGroundTargetA = 6, kOpeningGroundTarget = 7, kTurretLook0 = 8, kTurretLook1 = 9, kTurretLook2 = 10,
                  kTurretLook3 = 11, kGroundTargetB = 12, kTurretHatchA = 13, kTurretHatchB = 14,
                  kSmallGroundTarget = 15;
}  // namespace attract_type
