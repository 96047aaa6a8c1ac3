// Plays every stage effect once, in id order, with a pause after each: run headless with an
// audio capture, its WAV is the review sheet of the whole set.
//
//   PELK_HOST=headless PELK_AUDIO_CAPTURE=review.wav effects_review
//
// Prints, for each effect, its id, name, the PC time it started at and its length in seconds.
#include <cstdio>

#include "engine/archive.h"
#include "engine/sound_bank.h"
#include "engine/sound_loaders.h"
#include "pc/machine.h"
#include "pc/soundkit.h"
#include "stage/stage_sounds.h"

namespace {

constexpr double kTicksPerSecond = 1193182.0 / 2125;
constexpr double kGap = 0.4;  // seconds of silence between two effects

void waitTicks(int32_t ticks) {
  const int32_t start = tickCount;
  while (tickCount - start < ticks) idle();
}

}  // namespace

int programMain(int, char**) {
  if (!openArchive("tavrel.res")) {
    std::fprintf(stderr, "effects_review: %s\n", archiveFailure().c_str());
    return 1;
  }
  ModModule* module = loadModule("null.mod");
  for (const char* name : kStageEffects) soundBank.load(name);
  modStart(module, 8, 8000, 0x220, 7, 1, 0);
  waitTicks(static_cast<int32_t>(kGap * kTicksPerSecond));
  for (int32_t id = 0; id < kStageEffectCount; ++id) {
    const ModSample* sample = soundBank.samples[id];
    const double seconds = sample ? sample->length * sample->period / 3579364.0 : 0;
    std::printf("%2d %-13s at %.6f lasts %.3f\n", id, kStageEffects[id],
                static_cast<double>(pc::now()) / pc::kNsPerSecond, seconds);
    soundBank.playOn(id, 4);
    waitTicks(static_cast<int32_t>((seconds + kGap) * kTicksPerSecond));
  }
  modStop();
  freeModule(module);
  closeArchive();
  return 0;
}
