/*
 * Reads a sample file's layout. It checks the tags and the PCM, mono and 8-bit fields of the fixed
 * 44-byte header, turns the rate into a period of the sound clock, and limits the data length to
 * the bytes the file holds.
 */
#include "formats/wav_format.h"

#include <algorithm>
#include <cstring>

#include "formats/little_endian.h"

namespace {

// Reads 4 bytes at `at`; readWaveLayout first makes sure the file holds all 44 header bytes.
bool tagAt(std::span<const uint8_t> file, size_t at, const char* tag) {
  return std::memcmp(file.data() + at, tag, 4) == 0;
}

}  // namespace

std::optional<WaveLayout> readWaveLayout(std::span<const uint8_t> file) {
  if (file.size() < kWaveHeaderSize) return std::nullopt;
  if (!tagAt(file, 0, "RIFF") || !tagAt(file, 8, "WAVE") || !tagAt(file, 12, "fmt ") || !tagAt(file, 36, "data"))
    return std::nullopt;
  if (readLittle16(file.data() + 20) != 1 || readLittle16(file.data() + 22) != 1 || readLittle16(file.data() + 34) != 8)
    return std::nullopt;
  // A rate of 0 cannot be played, and rates under 55 Hz or over the clock have no period.
  const uint32_t rate = readLittle32(file.data() + 24);
  if (rate == 0) return std::nullopt;
  // A rate of 11025 gives a period of 324; a rate above the clock gives 0, which is refused.
  const uint32_t period = kSamplePeriodClock / rate;
  if (period < 1 || period > 65535) return std::nullopt;
  return WaveLayout{static_cast<uint16_t>(period),
                    std::min<size_t>(readLittle32(file.data() + 40), file.size() - kWaveHeaderSize)};
}
