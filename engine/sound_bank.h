// The sound bank: a program's effect samples (and its digitised music, when it plays any), each
// named by its id, the position at which it was loaded. Game code plays an effect by id on a
// voice of its choice: voices 0-3 carry the music, 4-7 the effects.
#pragma once
#include <cstdint>

#include "pc/soundkit.h"

class SoundBank {
 public:
  static constexpr int32_t kSamples = 50;

  SoundBank() = default;
  // Frees every sample it loaded, from the last id down to 0; a sample someone else put into
  // `samples` stays theirs.
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Loads WAV entry `name` as the next id and returns that id. A missing or unsuitable entry
  // still takes its id, which then plays nothing, so the ids after it do not move. A full bank
  // stores nothing and returns -1.
  int32_t load(const char* name);
  // As `load`, for the digitised music: its id is never started on an effect voice, so an
  // effect that asks for the same id cannot restart the music over an explosion.
  int32_t loadMusic(const char* name);
  // Plays sample `id` once on `voice`; an empty id, or one outside 0-49, does nothing.
  void playOn(int32_t id, int32_t voice);
  // Plays sample `id` on voices 1, 2 and 3 in turn.
  void play(int32_t id);

  int32_t count = 0;        // samples loaded so far; the next id
  int32_t nextChannel = 1;  // voice for `play`
  ModSample* samples[kSamples] = {};
  int32_t musicId = -1;  // the digitised music's id, or -1

 private:
  ModSample* loaded_[kSamples] = {};  // what `load` allocated, whatever `samples` holds now
};

extern SoundBank soundBank;
