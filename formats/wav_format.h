// The WAV files the game plays as samples: exactly the canonical 44-byte RIFF WAVE header, PCM
// mono 8-bit unsigned, the "data" chunk at byte 36, at a rate the sound kit can play. The game's
// loader and the build tools that write the files take them through this one reading.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

constexpr size_t kWaveHeaderSize = 44;
// The sound kit plays a sample at this clock divided by its 16-bit period.
constexpr uint32_t kSamplePeriodClock = 3579364;

// What a sample file holds: its period (3579364 / rate, 1-65535) and its length in bytes, which
// start at kWaveHeaderSize. The header's own length field is not trusted: the length is clamped
// to what the file holds.
struct WaveLayout {
  uint16_t period;
  size_t length;
};

// The layout of `file`; nothing when it is not such a WAV file or its rate has no period.
std::optional<WaveLayout> readWaveLayout(std::span<const uint8_t> file);
