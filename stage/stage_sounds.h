// What the stage programs play: the effect samples in load order (a sound's position here is its
// id in the sound bank) and the sound program of each stage.
#pragma once
#include <cstdint>
#include <span>

#include "engine/sound_startup.h"

// Stage 2's effects. The stage-5 and stage-6 programs load the same first 23, without
// "warp.wav" and "fly.wav".
inline constexpr int kStageEffectCount = 25;
inline constexpr int kLaterStageEffectCount = 23;
inline constexpr const char* kStageEffects[kStageEffectCount] = {
    "bombpan2.wav", "bombshot.wav", "boom1.wav", "boom2.wav", "eneshot.wav", "e_crash.wav", "hlaser.wav",
    "hmissile.wav", "item1.wav",    "item2.wav", "item3.wav", "item4.wav",   "laser.wav",   "laserv.wav",
    "level.wav",    "missile.wav",  "pang1.wav", "pang2.wav", "pangs2.wav",  "powerup.wav", "ready.wav",
    "whoosh.wav",   "shot.wav",     "warp.wav",  "fly.wav"};

// The ids the stage flow plays, the same in every stage program.
enum StageSound : int32_t {
  kSoundPause = 10,      // item3.wav
  kSoundTallyTick = 11,  // item4.wav
  kSoundReady = 20,
  kSoundWhoosh = 21,
};

inline constexpr SoundProgram kStage2Sound{.effects = kStageEffects,
                                           .digitisedMusic = "st2_8k.wav",
                                           .memoryMargin = 100000,
                                           .generalMidi = {"st2m.mid", "st2.mid"},
                                           .professional = {"st2m_p.mid", "st2_p.mid"},
                                           .loopLimit = 65535,
                                           .framePeriodDivisor = 3};

// Stage 5 plays the first 23 effects; its digitised song is larger than the others and keeps
// twice their margin of free memory; its MIDI song loops 65535 times and halves the frame period
// while it is the clock.
inline constexpr SoundProgram kStage5Sound{.effects = std::span(kStageEffects, kLaterStageEffectCount),
                                           .digitisedMusic = "st5_8k.wav",
                                           .memoryMargin = 200000,
                                           .generalMidi = {"st5m.mid", "st5.mid"},
                                           .professional = {"st5m_p.mid", "st5_p.mid"},
                                           .loopLimit = 65535,
                                           .framePeriodDivisor = 2};

// Stage 6 plays the first 23 effects, loops its MIDI song 5000 times and halves its frame period
// while that song is the clock.
inline constexpr SoundProgram kStage6Sound{.effects = std::span(kStageEffects, kLaterStageEffectCount),
                                           .digitisedMusic = "st6_8k.wav",
                                           .memoryMargin = 100000,
                                           .generalMidi = {"st6m.mid", "st6.mid"},
                                           .professional = {"st6m_p.mid", "st6_p.mid"},
                                           .loopLimit = 5000,
                                           .framePeriodDivisor = 2};
