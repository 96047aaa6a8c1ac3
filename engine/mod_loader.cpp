// Modules: a MOD file (formats/mod_format.h) as the header, the patterns with their cells turned
// into notes, and the samples with their loops, each in a heap block of its own.
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "engine/archive.h"
#include "engine/sound_blocks.h"
#include "engine/sound_loaders.h"
#include "formats/mod_format.h"

ModModule* decodeModule(std::span<const uint8_t> file) {
  // A file whose layout cannot be read allocates nothing.
  const std::optional<ModLayout> layout = readModLayout(file);
  if (!layout) return nullptr;

  void* block = allocateSoundBlock(sizeof(ModModule));
  if (!block) return nullptr;
  // Built in place in a sound block so that freeModule can destroy it and give the block back;
  // unset fields start zeroed.
  auto* module = new (block) ModModule{};
  module->channels = static_cast<uint16_t>(layout->channels);
  module->songLength = layout->songLength;
  std::memcpy(module->order, layout->order, 128);

  for (size_t p = 0; p < layout->patternCount; ++p) {
    auto* pattern = static_cast<uint8_t*>(allocateSoundBlock(layout->patternSize));
    if (!pattern) {
      // Gives back the header block and every pattern or sample stored so far.
      freeModule(module);
      return nullptr;
    }
    // Pattern p is copied from kModHeaderSize + p × patternSize, then its cells are converted in
    // place.
    std::memcpy(pattern, file.data() + kModHeaderSize + p * layout->patternSize, layout->patternSize);
    convertModCells(pattern, layout->patternSize / kModCellSize);
    module->patterns[p] = pattern;
  }

  // Samples are numbered 1 … 31. A zero-length sample keeps null data.
  for (size_t s = 1; s <= 31; ++s) {
    const ModSampleLayout& sample = layout->samples[s];
    if (sample.length == 0) continue;
    auto* data = static_cast<int8_t*>(allocateSoundBlock(sample.length));
    if (!data) {
      freeModule(module);
      return nullptr;
    }
    if (sample.present) std::memcpy(data, file.data() + sample.offset, sample.present);
    // A sample the file cuts short is padded with silence: length 1000 with 600 present gets 400
    // zero bytes.
    std::memset(data + sample.present, 0, sample.length - sample.present);
    module->sampleData[s] = data;
    // Without a loop, loop and end both sit at the sample's end. With loopStart 200 and loopLength
    // 300, loop is at data + 200 and end at data + 500.
    if (sample.loopLength == 0) {
      module->sampleEnd[s] = module->sampleLoop[s] = data + sample.length;
    } else {
      module->sampleLoop[s] = data + sample.loopStart;
      module->sampleEnd[s] = data + sample.loopStart + sample.loopLength;
    }
    module->volume[s] = sample.volume;
  }
  return module;
}

ModModule* loadModule(const char* name) {
  std::vector<uint8_t> file;
  if (!readWholeArchiveEntry(name, file)) return nullptr;
  return decodeModule(file);
}

void freeModule(ModModule* module) {
  if (!module) return;
  // Patterns and samples go first, while the module record still holds their pointers.
  for (uint8_t* pattern : module->patterns) freeSoundBlock(pattern);
  for (int8_t* data : module->sampleData) freeSoundBlock(data);
  module->~ModModule();
  freeSoundBlock(module);
}
