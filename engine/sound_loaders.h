// The MOD and WAV loaders: the records the sound kit plays, read from the resource archive
// through formats/mod_format.h and formats/wav_format.h. A file that cannot be read as designed
// gives null, which the callers take as no sound.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "pc/soundkit.h"

// The archive entry `name` as a module; null when it is missing, has another signature, a
// pattern number of 128 or more, or is too short for its header and patterns. Sample bytes
// the entry lacks play as silence.
ModModule* loadModule(const char* name);
ModModule* decodeModule(std::span<const uint8_t> file);
// Releases every pattern and sample block and then the record; null is ignored.
void freeModule(ModModule* module);

// The archive entry `name` as a sample: a PCM mono 8-bit RIFF WAVE whose "data" chunk starts at
// byte 36, at a rate the kit can play (3579364 / rate in 1-65535); null otherwise. The data
// length is clamped to what the entry holds.
ModSample* loadWaveSample(const char* name);
ModSample* decodeWaveSample(std::span<const uint8_t> file);
void freeSample(ModSample* sample);

// Test hook: the next `n` blocks the loaders ask for are given and the one after is refused,
// as a full heap would; -1 gives every block.
void failSoundBlockAfter(int n);
