// The MOD files the game plays as music: a 1084-byte header naming 31 samples and the song's
// order, the patterns of 64 rows (4, 6 or 8 channels by the signature "M.K." or "FLT4", "6CHN",
// "8CHN"), then the sample bytes. Every size, count and offset is checked against the file
// before it is used. The game's loader and the build tool that writes the empty module take the
// files through this one reading.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

constexpr size_t kModHeaderSize = 1084;  // where the first pattern starts
constexpr size_t kModCellSize = 4;

// Where a sample's bytes lie in the file and how it loops. Bytes from `present` to `length` are
// missing from the file and play as silence. A loop that starts past the end, or runs past it,
// is kept inside the sample; `loopLength` is 0 when the sample does not loop (a loop of 2 bytes
// or less).
struct ModSampleLayout {
  size_t offset = 0;
  size_t length = 0;  // 0: no sample
  size_t present = 0;
  size_t loopStart = 0;
  size_t loopLength = 0;
  uint8_t volume = 0;
};

struct ModLayout {
  int channels = 0;
  uint8_t songLength = 0;
  const uint8_t* order = nullptr;  // the 128 pattern numbers of the song positions, in the file
  size_t patternCount = 0;         // counted from every order byte, played or not: 1-128
  size_t patternSize = 0;          // bytes; pattern p starts at kModHeaderSize + p × patternSize
  ModSampleLayout samples[32];     // by sample number 1-31; entry 0 is never set
};

// The layout of `file`; nothing when it has another signature, a pattern number of 128 or more,
// or is too short for its header and patterns.
std::optional<ModLayout> readModLayout(std::span<const uint8_t> file);

// Turns each cell of a pattern as the file holds it, {period and sample high bits, period low,
// sample low and effect, parameter}, into the sound kit's {note, sample, parameter, effect}.
void convertModCells(uint8_t* pattern, size_t cells);

// A MOD period as a note 1-84 of the period table (the first entry not above it); 0 below
// the table.
uint8_t modNoteOfPeriod(uint32_t period);
