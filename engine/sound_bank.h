// The sound bank: the program's effect samples, played by id on a voice of the caller's choice.
// This first form only records what is asked of it; the samples and the mixer come later.
#pragma once
#include <cstdint>

struct SoundBank {
  void playOn(int32_t id, int32_t voice);
};

extern SoundBank soundBank;

// Every playOn request in order, for the headless runs and the tests. The oldest stay when it
// is full; `count` goes on counting.
struct SoundRequest {
  int32_t id;
  int32_t voice;
};
struct SoundRequestLog {
  static constexpr int32_t kEntries = 256;
  int32_t count = 0;
  SoundRequest entries[kEntries] = {};
};
extern SoundRequestLog soundRequestLog;
