// What a player must tell apart at a glance in stage 2: every enemy bullet, shell, beam and mine
// (the animations the enemies fire or drop, drawn in the plan's danger ramp), and the frame sets
// of what the player owns (never drawn in it). The data tests check both; danger_sheet draws the
// hazards beside the player's shots.
#pragma once

struct SetAnimation {
  const char* set;
  const char* animation;
};

// The plan's ramp kept for hazards alone.
inline constexpr const char* kDangerRamp = "danger";

inline constexpr SetAnimation kStage2Hazards[] = {
    {"stage2ground", "turretShot"},   {"stage2ground", "gunshipTwinBeam"}, {"stage2ground", "gunshipSideBullet"},
    {"stage2ground", "mineFall"},     {"stage2air", "gunnerShell"},        {"stage2air", "surgerBeamFall"},
    {"stage2boss", "spiralShotGlow"}, {"stage2boss", "bossGunShell"},
};

// The player's ships, flame and streaks, shots, bomb and guided weapons, the HUD, and the effects
// (sparks, debris, puffs, items, medals, the bonus carrier).
inline constexpr const char* kPlayerSets[] = {"ship0", "ship1", "shipfx", "shots", "weapons", "effects", "hud"};
