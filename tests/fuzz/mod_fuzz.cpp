// Fuzzes the MOD loader with whole entries: every pattern it keeps is whole, every sample's
// loop and end lie inside the sample, and everything is given back.
#include <cstddef>
#include <cstdint>

#include "engine/sound_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ModModule* module = decodeModule({data, size});
  if (module) {
    if (module->channels != 4 && module->channels != 6 && module->channels != 8) __builtin_trap();
    const size_t patternSize = 64u * module->channels * 4;
    int sum = 0;
    for (const uint8_t* pattern : module->patterns) {
      if (!pattern) break;
      for (size_t i = 0; i < patternSize; i += 4) {
        if (pattern[i] > 84) __builtin_trap();  // notes come from the table
        sum += pattern[i + 1];
      }
    }
    for (int s = 1; s < 32; ++s) {
      const int8_t* start = module->sampleData[s];
      if (!start) continue;
      if (module->sampleLoop[s] < start || module->sampleEnd[s] < module->sampleLoop[s]) __builtin_trap();
      for (const int8_t* p = start; p < module->sampleEnd[s]; ++p) sum += *p;  // inside the block
    }
    if (sum == INT32_MIN) __builtin_trap();
  }
  freeModule(module);
  return 0;
}
