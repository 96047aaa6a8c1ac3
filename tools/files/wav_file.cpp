/*
 * Builds a WAV image in memory, a fixed 44-byte RIFF header for unsigned 8-bit mono PCM at the
 * given rate followed by the sample bytes, and writeWavFile hands that image to
 * writeFileAtomically.
 */
#include "tools/files/wav_file.h"

#include <cstring>

#include "formats/little_endian.h"
#include "tools/files/output_file.h"

namespace {

void putText(std::vector<uint8_t>& out, size_t at, const char* text) { std::memcpy(out.data() + at, text, 4); }

}  // namespace

std::vector<uint8_t> encodeWav(const std::vector<uint8_t>& samples, uint32_t sampleRate) {
  std::vector<uint8_t> out(44);
  const auto length = static_cast<uint32_t>(samples.size());
  putText(out, 0, "RIFF");
  // The RIFF size counts everything after its own first eight bytes: the 36 remaining header bytes
  // plus the data, so 8000 samples give 8036.
  writeLittle32(out.data() + 4, 36 + length);
  putText(out, 8, "WAVE");
  putText(out, 12, "fmt ");
  writeLittle32(out.data() + 16, 16);  // the format chunk's length
  writeLittle16(out.data() + 20, 1);   // PCM
  writeLittle16(out.data() + 22, 1);   // mono
  writeLittle32(out.data() + 24, sampleRate);
  writeLittle32(out.data() + 28, sampleRate);  // bytes a second
  writeLittle16(out.data() + 32, 1);           // bytes a sample frame
  writeLittle16(out.data() + 34, 8);           // bits a sample
  putText(out, 36, "data");
  writeLittle32(out.data() + 40, length);
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

bool writeWavFile(const std::string& path, const std::vector<uint8_t>& samples, uint32_t sampleRate, std::string& why) {
  return writeFileAtomically(path, encodeWav(samples, sampleRate), why);
}
