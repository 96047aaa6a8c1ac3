// The effect samples of the stage-2 program, in its load order: a sound's position here is its
// id in the sound bank. The stage-5 and stage-6 programs load the same first 23.
#pragma once

inline constexpr int kStageEffectCount = 25;
inline constexpr const char* kStageEffects[kStageEffectCount] = {
    "bombpan2.wav", "bombshot.wav", "boom1.wav", "boom2.wav", "eneshot.wav", "e_crash.wav", "hlaser.wav",
    "hmissile.wav", "item1.wav",    "item2.wav", "item3.wav", "item4.wav",   "laser.wav",   "laserv.wav",
    "level.wav",    "missile.wav",  "pang1.wav", "pang2.wav", "pangs2.wav",  "powerup.wav", "ready.wav",
    "whoosh.wav",   "shot.wav",     "warp.wav",  "fly.wav"};
