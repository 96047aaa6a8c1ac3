// What the latency benchmark reads from the sound kit: when the game last started a sample
// and when the audio callback first mixed it, both on the PC's clock (ns since power-on).
#pragma once
#include <cstdint>

namespace pc {

struct SoundKitProbe {
  int64_t startedAt = -1;
  int64_t firstMixedAt = -1;
};
SoundKitProbe soundKitProbe();

// Power-on of the mixer: every voice silent at volume 63, no card started, no output open.
void initSoundKitMixer();

}  // namespace pc
