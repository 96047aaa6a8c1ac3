/*
 * Keeps two parallel arrays: `samples`, which playback reads and any code may change, and
 * `loaded_`, which only load fills and the destructor frees. An id is a sample's load position.
 */
#include "engine/sound_bank.h"

#include "engine/sound_loaders.h"

SoundBank soundBank;

namespace {
constexpr int32_t kFirstEffectVoice = 4;
}  // namespace

SoundBank::~SoundBank() {
  for (int32_t id = kSamples - 1; id >= 0; --id) {
    freeSample(loaded_[id]);
    loaded_[id] = nullptr;
    samples[id] = nullptr;
  }
}

int32_t SoundBank::load(const char* name) {
  if (count >= kSamples) return -1;
  samples[count] = loaded_[count] = loadWaveSample(name);
  return count++;
}

int32_t SoundBank::loadMusic(const char* name) {
  const int32_t id = load(name);
  if (id >= 0) musicId = id;
  return id;
}

void SoundBank::playOn(int32_t id, int32_t voice) {
  if (id < 0 || id >= kSamples || !samples[id]) return;
  // Voices 0-3 may still restart the music id.
  if (id == musicId && voice >= kFirstEffectVoice) return;
  modPlaySample(voice, samples[id]);
}

void SoundBank::play(int32_t id) {
  if (id < 0 || id >= kSamples || !samples[id]) return;
  playOn(id, nextChannel);
  // Voice 3 wraps to 1, so play never uses voice 0.
  nextChannel = nextChannel == 3 ? 1 : nextChannel + 1;
}
