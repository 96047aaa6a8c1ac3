// Fuzzes the WAV loader with whole entries: a sample it gives is playable and lies inside the
// bytes it was made from.
#include <cstddef>
#include <cstdint>

#include "engine/sound_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ModSample* sample = decodeWaveSample({data, size});
  if (sample) {
    if (sample->period == 0 || size < 44 || sample->length > size - 44) __builtin_trap();
    int sum = 0;
    for (uint32_t i = 0; i < sample->length; ++i) sum += sample->data[i];  // every byte is there
    if (sample->length && sum == INT32_MIN) __builtin_trap();
  }
  freeSample(sample);
  return 0;
}
