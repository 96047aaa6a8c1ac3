// What the latency benchmark reads from the sound kit: when the game last started a sample,
// and when the audio callback first mixed it (-1 until then; never before its own moment), both
// on the PC's clock (ns since power-on).
#pragma once
#include <cstdint>
#include <vector>

#include "pc/soundkit.h"

namespace pc {

struct SoundKitProbe {
  int64_t startedAt = -1;
  int64_t firstMixedAt = -1;
};
SoundKitProbe soundKitProbe();

// Every sample started since power-on, in order (the oldest 4096 kept): what tests of game
// code check to know which sound played on which voice.
struct SoundStart {
  int32_t voice;
  const ModSample* sample;
};
const std::vector<SoundStart>& soundStarts();
void recordSoundStart(int32_t voice, const ModSample* sample);
void clearSoundStarts();

// The `tickCount` value at each call of `modPoll` since power-on (the oldest 4096 kept): the
// MIDI timer's polling of the kit, as tests see it.
const std::vector<int32_t>& soundKitPolls();
void recordSoundKitPoll();

// Power-on of the mixer: every voice silent at volume 63, no card started, no output open.
void initSoundKitMixer();

}  // namespace pc
