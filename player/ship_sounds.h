// The effect sounds the ships and their weapons play, by their place in the stage programs'
// effect list (the first 23 are the same in every stage program), and the voices they use.
#pragma once
#include <cstdint>

inline constexpr int32_t kSoundBombShot = 1;  // "bombshot.wav"
inline constexpr int32_t kSoundBoom1 = 2;     // "boom1.wav"
inline constexpr int32_t kSoundBoom2 = 3;     // "boom2.wav"
inline constexpr int32_t kSoundCrash = 5;     // "e_crash.wav"
inline constexpr int32_t kSoundHLaser = 6;    // "hlaser.wav"
inline constexpr int32_t kSoundHMissile = 7;  // "hmissile.wav"
inline constexpr int32_t kSoundLaser = 12;    // "laser.wav"
inline constexpr int32_t kSoundLaserV = 13;   // "laserv.wav"
inline constexpr int32_t kSoundMissile = 15;  // "missile.wav"
inline constexpr int32_t kSoundPowerUp = 19;  // "powerup.wav"
inline constexpr int32_t kSoundShot = 22;     // "shot.wav"

inline constexpr int32_t kShipVoice = 4;    // the ship's bomb, hits and death
inline constexpr int32_t kBeamVoice = 5;    // the laser beam starting
inline constexpr int32_t kItemVoice = 6;    // collected items; shots striking
inline constexpr int32_t kWeaponVoice = 7;  // shots fired; beam segments striking
