// Samples: a WAV file (formats/wav_format.h) turned into the kit's signed samples in one block
// behind their record.
#include <new>
#include <optional>
#include <vector>

#include "engine/archive.h"
#include "engine/sound_blocks.h"
#include "engine/sound_loaders.h"
#include "formats/wav_format.h"

ModSample* decodeWaveSample(std::span<const uint8_t> file) {
  const std::optional<WaveLayout> layout = readWaveLayout(file);
  if (!layout) return nullptr;
  const size_t length = layout->length;
  void* block = allocateSoundBlock(sizeof(ModSample) + length);
  if (!block) return nullptr;
  // The record and its samples share one sound block, with the samples right after the record, so
  // freeSample releases both in one call.
  auto* sample = new (block) ModSample{};
  sample->period = layout->period;
  sample->volume = 64;
  sample->length = static_cast<uint32_t>(length);
  sample->data = reinterpret_cast<int8_t*>(static_cast<uint8_t*>(block) + sizeof(ModSample));
  const uint8_t* in = file.data() + kWaveHeaderSize;
  // XOR with 0x80 turns 8-bit WAV's unsigned samples into signed ones: 0x80 becomes 0, 0xFF
  // becomes 127, and 0x00 becomes −128.
  for (size_t i = 0; i < length; ++i) sample->data[i] = static_cast<int8_t>(in[i] ^ 0x80);
  return sample;
}

ModSample* loadWaveSample(const char* name) {
  std::vector<uint8_t> file;
  if (!readWholeArchiveEntry(name, file)) return nullptr;
  return decodeWaveSample(file);
}

void freeSample(ModSample* sample) {
  if (!sample) return;
  // The record was built by placement new, so its destructor runs by hand before the block goes
  // back.
  sample->~ModSample();
  freeSoundBlock(sample);
}
