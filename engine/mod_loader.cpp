// Modules: the header, the patterns with their cells turned into notes, and the samples with
// their loops, each in a heap block of its own.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "engine/archive.h"
#include "engine/sound_blocks.h"
#include "engine/sound_loaders.h"

namespace {

constexpr size_t kHeaderSize = 1084;
constexpr size_t kSampleHeaders = 20;
constexpr size_t kSampleHeaderSize = 30;
constexpr size_t kSongLength = 950;
constexpr size_t kOrder = 952;
constexpr size_t kSignature = 1080;
constexpr size_t kRows = 64;
constexpr size_t kCellSize = 4;

// Seven octaves of twelve notes, highest period first.
// clang-format off
constexpr uint16_t kPeriods[84] = {
    3424, 3232, 3048, 2880, 2712, 2560, 2416, 2280, 2152, 2032, 1920, 1812,  //
    1712, 1616, 1524, 1440, 1356, 1280, 1208, 1140, 1076, 1016, 960,  906,   //
    856,  808,  762,  720,  678,  640,  604,  570,  538,  508,  480,  453,   //
    428,  404,  381,  360,  339,  320,  302,  285,  269,  254,  240,  226,   //
    214,  202,  190,  180,  170,  160,  151,  143,  135,  127,  120,  113,   //
    107,  101,  95,   90,   85,   80,   75,   71,   67,   63,   60,   56,    //
    53,   50,   47,   45,   42,   40,   37,   35,   33,   31,   30,   28};
// clang-format on

uint16_t big16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

int channelsOf(const uint8_t* signature) {
  if (std::memcmp(signature, "M.K.", 4) == 0 || std::memcmp(signature, "FLT4", 4) == 0) return 4;
  if (std::memcmp(signature, "6CHN", 4) == 0) return 6;
  if (std::memcmp(signature, "8CHN", 4) == 0) return 8;
  return 0;
}

// Each cell of the file, {period and sample high bits, period low, sample low and effect,
// parameter}, becomes {note, sample, parameter, effect}.
void convertCells(uint8_t* pattern, size_t cells) {
  for (size_t i = 0; i < cells; ++i) {
    uint8_t* cell = pattern + i * kCellSize;
    const uint32_t period = ((cell[0] & 0x0Fu) << 8) | cell[1];
    const auto sample = static_cast<uint8_t>((cell[0] & 0xF0) + (cell[2] >> 4));
    const auto effect = static_cast<uint8_t>(cell[2] & 0x0F);
    const uint8_t parameter = cell[3];
    cell[0] = modNoteOfPeriod(period);
    cell[1] = sample;
    cell[2] = parameter;
    cell[3] = effect;
  }
}

}  // namespace

uint8_t modNoteOfPeriod(uint32_t period) {
  for (size_t k = 0; k < std::size(kPeriods); ++k)
    if (kPeriods[k] <= period) return static_cast<uint8_t>(k + 1);
  return 0;
}

ModModule* decodeModule(std::span<const uint8_t> file) {
  if (file.size() < kHeaderSize) return nullptr;
  const int channels = channelsOf(file.data() + kSignature);
  if (channels == 0) return nullptr;
  // Patterns are counted from every order byte, played or not; there are at most 128.
  const uint8_t* order = file.data() + kOrder;
  const uint8_t highest = *std::max_element(order, order + 128);
  if (highest >= 128) return nullptr;
  const size_t patterns = size_t{highest} + 1;
  const size_t patternSize = kRows * static_cast<size_t>(channels) * kCellSize;
  if (file.size() - kHeaderSize < patterns * patternSize) return nullptr;

  void* block = allocateSoundBlock(sizeof(ModModule));
  if (!block) return nullptr;
  auto* module = new (block) ModModule{};
  module->channels = static_cast<uint16_t>(channels);
  module->songLength = file[kSongLength];
  std::memcpy(module->order, order, 128);

  size_t at = kHeaderSize;
  for (size_t p = 0; p < patterns; ++p, at += patternSize) {
    auto* pattern = static_cast<uint8_t*>(allocateSoundBlock(patternSize));
    if (!pattern) {
      freeModule(module);
      return nullptr;
    }
    std::memcpy(pattern, file.data() + at, patternSize);
    convertCells(pattern, patternSize / kCellSize);
    module->patterns[p] = pattern;
  }

  for (size_t s = 1; s <= 31; ++s) {
    const uint8_t* header = file.data() + kSampleHeaders + (s - 1) * kSampleHeaderSize;
    const size_t length = size_t{big16(header + 22)} * 2;
    if (length == 0) continue;
    auto* data = static_cast<int8_t*>(allocateSoundBlock(length));
    if (!data) {
      freeModule(module);
      return nullptr;
    }
    // Bytes the file does not have play as silence.
    const size_t present = at < file.size() ? std::min(length, file.size() - at) : 0;
    if (present) std::memcpy(data, file.data() + at, present);
    std::memset(data + present, 0, length - present);
    at += length;

    // A loop that starts past the end, or runs past it, is kept inside the sample.
    const size_t loopStart = size_t{big16(header + 26)} * 2;
    size_t loopLength = size_t{big16(header + 28)} * 2;
    if (loopStart >= length) {
      loopLength = 0;
    } else if (loopStart + loopLength > length) {
      loopLength = length - loopStart;
    }
    module->sampleData[s] = data;
    if (loopLength <= 2) {
      module->sampleEnd[s] = module->sampleLoop[s] = data + length;
    } else {
      module->sampleLoop[s] = data + loopStart;
      module->sampleEnd[s] = data + loopStart + loopLength;
    }
    module->volume[s] = header[25];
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
  for (uint8_t* pattern : module->patterns) freeSoundBlock(pattern);
  for (int8_t* data : module->sampleData) freeSoundBlock(data);
  module->~ModModule();
  freeSoundBlock(module);
}
