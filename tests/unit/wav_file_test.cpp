// The data build's WAV files: exactly the 44-byte header the game's sample loader reads.
#include "tools/files/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(WavFile, UnsignedEightBitMonoBehindTheFortyFourByteHeader) {
  const std::vector<uint8_t> samples = {0x80, 0xFF, 0x00};
  const std::vector<uint8_t> file = encodeWav(samples, 8000);
  // The RIFF size 39 is the 47-byte file less 8, and 8000 Hz is 0x1F40 little-endian. The byte
  // rate equals it with block align 1, since each mono 8-bit sample is one byte. The data size is
  // 3.
  const uint8_t header[44] = {'R', 'I', 'F', 'F', 39, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                              ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x40, 0x1F, 0,   0,   0x40, 0x1F,
                              0,   0,   1,   0,   8,  0, 'd', 'a', 't', 'a',  3,    0,   0,   0};
  // The 44 header bytes plus the 3 samples.
  ASSERT_EQ(file.size(), 47u);
  EXPECT_EQ(0, std::memcmp(file.data(), header, 44));
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 44, file.end()), samples);
}
