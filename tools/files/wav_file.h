// WAV files for the data build: unsigned 8-bit mono PCM behind exactly the 44-byte header the
// game's sample loader reads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> encodeWav(const std::vector<uint8_t>& samples, uint32_t sampleRate);
bool writeWavFile(const std::string& path, const std::vector<uint8_t>& samples, uint32_t sampleRate, std::string& why);
