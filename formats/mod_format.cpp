/*
 * Reads a MOD file in place. readModLayout checks the signature, counts the patterns from the
 * order table and checks that they fit. It then walks the 31 sample headers, placing each sample's
 * bytes after the patterns. convertModCells rewrites pattern cells in place, using modNoteOfPeriod
 * to turn each period into a note number.
 */
#include "formats/mod_format.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr size_t kSampleHeaders = 20;
constexpr size_t kSampleHeaderSize = 30;
constexpr size_t kSongLength = 950;
constexpr size_t kOrder = 952;
constexpr size_t kSignature = 1080;
constexpr size_t kRows = 64;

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

// Any other signature gives 0, which makes readModLayout reject the file.
int channelsOf(const uint8_t* signature) {
  if (std::memcmp(signature, "M.K.", 4) == 0 || std::memcmp(signature, "FLT4", 4) == 0) return 4;
  if (std::memcmp(signature, "6CHN", 4) == 0) return 6;
  if (std::memcmp(signature, "8CHN", 4) == 0) return 8;
  return 0;
}

}  // namespace

uint8_t modNoteOfPeriod(uint32_t period) {
  for (size_t k = 0; k < std::size(kPeriods); ++k)
    if (kPeriods[k] <= period) return static_cast<uint8_t>(k + 1);
  return 0;
}

void convertModCells(uint8_t* pattern, size_t cells) {
  for (size_t i = 0; i < cells; ++i) {
    uint8_t* cell = pattern + i * kModCellSize;
    const uint32_t period = ((cell[0] & 0x0Fu) << 8) | cell[1];
    // The sample's high nibble is cell[0]'s top nibble and its low nibble is cell[2]'s: bytes 13h
    // and 2Ch give sample 12h and effect Ch.
    const auto sample = static_cast<uint8_t>((cell[0] & 0xF0) + (cell[2] >> 4));
    const auto effect = static_cast<uint8_t>(cell[2] & 0x0F);
    const uint8_t parameter = cell[3];
    cell[0] = modNoteOfPeriod(period);
    cell[1] = sample;
    cell[2] = parameter;
    cell[3] = effect;
  }
}

std::optional<ModLayout> readModLayout(std::span<const uint8_t> file) {
  if (file.size() < kModHeaderSize) return std::nullopt;
  ModLayout layout;
  layout.channels = channelsOf(file.data() + kSignature);
  if (layout.channels == 0) return std::nullopt;
  // Patterns are counted from every order byte, played or not; there are at most 128.
  layout.order = file.data() + kOrder;
  const uint8_t highest = *std::max_element(layout.order, layout.order + 128);
  if (highest >= 128) return std::nullopt;
  layout.patternCount = size_t{highest} + 1;
  layout.patternSize = kRows * static_cast<size_t>(layout.channels) * kModCellSize;
  // This subtraction cannot wrap, since the size was checked above. Four channels make a pattern
  // of 64 × 4 × 4 = 1024 bytes.
  if (file.size() - kModHeaderSize < layout.patternCount * layout.patternSize) return std::nullopt;
  layout.songLength = file[kSongLength];

  // Sample bytes follow the last pattern back to back, in sample order; empty samples take no
  // room.
  size_t at = kModHeaderSize + layout.patternCount * layout.patternSize;
  for (size_t s = 1; s <= 31; ++s) {
    const uint8_t* header = file.data() + kSampleHeaders + (s - 1) * kSampleHeaderSize;
    ModSampleLayout& sample = layout.samples[s];
    sample.length = size_t{big16(header + 22)} * 2;
    if (sample.length == 0) continue;
    sample.offset = at;
    // A file cut short keeps each sample's full length. A 1000-byte sample with 600 bytes left has
    // present 600, and every later sample has present 0.
    sample.present = at < file.size() ? std::min(sample.length, file.size() - at) : 0;
    at += sample.length;

    sample.loopStart = size_t{big16(header + 26)} * 2;
    sample.loopLength = size_t{big16(header + 28)} * 2;
    // For example, length 1000, loop start 900 and loop length 200 becomes loop length 100.
    if (sample.loopStart >= sample.length) {
      sample.loopLength = 0;
    } else if (sample.loopStart + sample.loopLength > sample.length) {
      sample.loopLength = sample.length - sample.loopStart;
    }
    if (sample.loopLength <= 2) sample.loopLength = 0;
    sample.volume = header[25];
  }
  return layout;
}
