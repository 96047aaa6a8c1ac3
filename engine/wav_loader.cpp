// Samples: a RIFF WAVE file with exactly the canonical 44-byte header, 8-bit unsigned mono PCM,
// turned into the kit's signed samples in one block behind their record.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "engine/archive.h"
#include "engine/little_endian.h"
#include "engine/sound_blocks.h"
#include "engine/sound_loaders.h"

namespace {

constexpr size_t kHeaderSize = 44;
constexpr uint32_t kPeriodClock = 3579364;

bool tagAt(std::span<const uint8_t> file, size_t at, const char* tag) {
  return std::memcmp(file.data() + at, tag, 4) == 0;
}

}  // namespace

ModSample* decodeWaveSample(std::span<const uint8_t> file) {
  if (file.size() < kHeaderSize) return nullptr;
  if (!tagAt(file, 0, "RIFF") || !tagAt(file, 8, "WAVE") || !tagAt(file, 12, "fmt ") || !tagAt(file, 36, "data"))
    return nullptr;
  if (readLittle16(file.data() + 20) != 1 || readLittle16(file.data() + 22) != 1 || readLittle16(file.data() + 34) != 8)
    return nullptr;
  // The kit counts a sample's rate as a 16-bit period of its 3579364 Hz clock: 0 cannot be
  // played, and rates under 55 Hz or over the clock have no period.
  const uint32_t rate = readLittle32(file.data() + 24);
  if (rate == 0) return nullptr;
  const uint32_t period = kPeriodClock / rate;
  if (period < 1 || period > 65535) return nullptr;
  // The length field is not trusted: the data is what the entry holds after the header.
  const size_t length = std::min<size_t>(readLittle32(file.data() + 40), file.size() - kHeaderSize);

  void* block = allocateSoundBlock(sizeof(ModSample) + length);
  if (!block) return nullptr;
  auto* sample = new (block) ModSample{};
  sample->period = static_cast<uint16_t>(period);
  sample->volume = 64;
  sample->length = static_cast<uint32_t>(length);
  sample->data = reinterpret_cast<int8_t*>(static_cast<uint8_t*>(block) + sizeof(ModSample));
  const uint8_t* in = file.data() + kHeaderSize;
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
  sample->~ModSample();
  freeSoundBlock(sample);
}
