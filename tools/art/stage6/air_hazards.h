// Every shot stage 6's flyers fire, drawn in the plan's danger ramp like stage 2's
// (tools/art/stage2/hazard_frames.h); the data tests check them the same way.
#pragma once
#include "tools/art/stage2/hazard_frames.h"

inline constexpr SetAnimation kStage6AirHazards[] = {
    {"stage6air", "aimedBullet"},   {"stage6air", "homingShot"},  {"stage6air", "spreadShotA"},
    {"stage6air", "spreadShotB"},   {"stage6air", "spreadShotC"}, {"stage6air", "burstShooterShot"},
    {"stage6air", "gunShot"},       {"stage6air", "podShot"},     {"stage6air", "bodyShot"},
    {"stage6air", "gunshipVolley"},
};
