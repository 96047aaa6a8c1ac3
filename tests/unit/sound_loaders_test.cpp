// The MOD and WAV loaders on in-memory files: what a good file gives, and every way a damaged
// one is refused or kept inside its bytes.
#include "engine/sound_loaders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "formats/little_endian.h"
#include "formats/mod_format.h"
#include "tools/files/wav_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A module file: the given signature, order table and sample headers, `patterns` patterns of
// 4-channel cells (cell i of pattern p holds the bytes p, i, ...), then the sample bytes.
struct ModFile {
  const char* signature = "M.K.";
  uint8_t songLength = 1;
  uint8_t order[128] = {};
  struct Sample {
    uint16_t words = 0, loopStart = 0, loopWords = 0;
    uint8_t volume = 64;
  } samples[31];
  size_t patterns = 1;
  int channels = 4;

  Bytes bytes(size_t sampleBytes = SIZE_MAX) const {
    Bytes b(1084, 0);
    for (int s = 0; s < 31; ++s) {
      uint8_t* h = b.data() + 20 + s * 30;
      const Sample& x = samples[s];
      h[22] = static_cast<uint8_t>(x.words >> 8), h[23] = static_cast<uint8_t>(x.words);
      h[25] = x.volume;
      h[26] = static_cast<uint8_t>(x.loopStart >> 8), h[27] = static_cast<uint8_t>(x.loopStart);
      h[28] = static_cast<uint8_t>(x.loopWords >> 8), h[29] = static_cast<uint8_t>(x.loopWords);
    }
    b[950] = songLength;
    std::memcpy(b.data() + 952, order, 128);
    std::memcpy(b.data() + 1080, signature, 4);
    b.resize(1084 + patterns * 256 * static_cast<size_t>(channels), 0);
    size_t total = 0;
    for (const Sample& x : samples) total += size_t{x.words} * 2;
    for (size_t i = 0; i < std::min(total, sampleBytes); ++i) b.push_back(static_cast<uint8_t>(i + 1));
    return b;
  }
};

struct ModuleDeleter {
  void operator()(ModModule* m) const { freeModule(m); }
};
using Module = std::unique_ptr<ModModule, ModuleDeleter>;
struct SampleDeleter {
  void operator()(ModSample* s) const { freeSample(s); }
};
using Sample = std::unique_ptr<ModSample, SampleDeleter>;

Module decode(const Bytes& b) { return Module(decodeModule(b)); }

TEST(ModLoader, PeriodsBecomeNotesOfTheTable) {
  const struct {
    uint32_t period;
    uint8_t note;
  } cases[] = {{4000, 1}, {3424, 1}, {3423, 2}, {856, 25}, {430, 37}, {428, 37}, {28, 84}, {27, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(modNoteOfPeriod(c.period), c.note) << c.period;
}

TEST(ModLoader, SignaturesGiveTheirChannelsAndAnyOtherNothing) {
  const struct {
    const char* signature;
    int channels;
  } cases[] = {{"M.K.", 4}, {"FLT4", 4}, {"6CHN", 6}, {"8CHN", 8}, {"M!K!", 0}, {"FLT8", 0}, {"\0\0\0\0", 0}};
  for (const auto& c : cases) {
    ModFile f;
    f.signature = c.signature;
    f.channels = c.channels ? c.channels : 4;
    const Module m = decode(f.bytes());
    if (c.channels == 0) {
      EXPECT_EQ(m, nullptr) << c.signature;
    } else {
      ASSERT_NE(m, nullptr) << c.signature;
      EXPECT_EQ(m->channels, c.channels);
    }
  }
}

TEST(ModLoader, EveryOrderByteCountsForThePatternsAndNoneMayPassTheTable) {
  ModFile f;
  f.songLength = 2;
  f.order[1] = 1;
  f.order[100] = 5;  // beyond the song length, still read
  f.patterns = 6;
  Module m = decode(f.bytes());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->songLength, 2);
  EXPECT_EQ(m->order[100], 5);
  for (int p = 0; p < 6; ++p) EXPECT_NE(m->patterns[p], nullptr) << p;
  EXPECT_EQ(m->patterns[6], nullptr);

  f.patterns = 5;  // the sixth pattern is cut off
  EXPECT_EQ(decode(f.bytes()), nullptr);

  ModFile wild;
  wild.order[127] = 128;  // would name pattern pointer 128 of 128
  wild.patterns = 129;
  EXPECT_EQ(decode(wild.bytes()), nullptr);

  EXPECT_EQ(decode(Bytes(1083, 0)), nullptr);  // no room for the header
}

TEST(ModLoader, CellsBecomeNoteSampleParameterEffect) {
  ModFile f;
  Bytes b = f.bytes();
  // Row 0, channel 1: sample 0x1A, period 856, effect 0xC, parameter 0x40.
  const uint8_t cell[4] = {0x13, 0x58, 0xAC, 0x40};
  std::memcpy(b.data() + 1084 + 4, cell, 4);
  // Row 63, channel 3: no note, sample 0, effect 0xF, parameter 0x06.
  const uint8_t last[4] = {0x00, 0x00, 0x0F, 0x06};
  std::memcpy(b.data() + 1084 + 1024 - 4, last, 4);
  Module m = decode(b);
  ASSERT_NE(m, nullptr);
  const uint8_t* p = m->patterns[0];
  EXPECT_EQ(p[4], 25);
  EXPECT_EQ(p[5], 0x1A);
  EXPECT_EQ(p[6], 0x40);
  EXPECT_EQ(p[7], 0x0C);
  EXPECT_EQ(p[1020], 0);
  EXPECT_EQ(p[1021], 0);
  EXPECT_EQ(p[1022], 0x06);
  EXPECT_EQ(p[1023], 0x0F);
}

TEST(ModLoader, SamplesKeepTheirLoopsInsideTheirBytes) {
  const struct {
    uint16_t words, loopStart, loopWords;
    ptrdiff_t loop, end;  // from the sample's data
  } cases[] = {
      {100, 10, 1, 200, 200},   // one word: no loop
      {100, 10, 2, 20, 24},     // two words: loops over 4 bytes
      {100, 10, 50, 20, 120},   // inside
      {100, 90, 50, 180, 200},  // runs past the end: cut at it
      {100, 99, 50, 200, 200},  // cut to 2 bytes: no loop
      {100, 100, 5, 200, 200},  // starts at the end: no loop
      {100, 60000, 5, 200, 200},
  };
  for (const auto& c : cases) {
    ModFile f;
    f.samples[2] = {c.words, c.loopStart, c.loopWords, 48};
    Module m = decode(f.bytes());
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->sampleData[3], nullptr);
    EXPECT_EQ(m->sampleLoop[3] - m->sampleData[3], c.loop) << c.loopStart << "+" << c.loopWords;
    EXPECT_EQ(m->sampleEnd[3] - m->sampleData[3], c.end) << c.loopStart << "+" << c.loopWords;
    EXPECT_EQ(m->volume[3], 48);
    EXPECT_EQ(m->sampleData[1], nullptr);
    EXPECT_EQ(m->sampleData[0], nullptr);
  }
}

TEST(ModLoader, SampleBytesTheFileLacksAreSilence) {
  ModFile f;
  f.samples[0].words = 4;  // bytes 1-8
  f.samples[1].words = 4;  // bytes 9-16, of which the file has two
  Module m = decode(f.bytes(10));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->sampleData[1][7], 8);
  EXPECT_EQ(m->sampleData[2][0], 9);
  EXPECT_EQ(m->sampleData[2][1], 10);
  for (int i = 2; i < 8; ++i) EXPECT_EQ(m->sampleData[2][i], 0) << i;
}

// Run under the sanitizers: a leak of the record or the first two patterns fails the run.
TEST(ModLoader, ARefusedBlockGivesBackEverythingTaken) {
  ModFile f;
  f.order[0] = 3;
  f.patterns = 4;
  f.samples[0].words = 8;
  const Bytes b = f.bytes();
  failSoundBlockAfter(3);  // the record and two patterns, then the third pattern is refused
  EXPECT_EQ(decode(b), nullptr);
  failSoundBlockAfter(5);  // record, four patterns, then the sample
  EXPECT_EQ(decode(b), nullptr);
  EXPECT_NE(decode(b), nullptr);  // the hook fires once
}

Bytes wav(uint32_t rate = 8000, size_t samples = 16) {
  Bytes data(samples);
  for (size_t i = 0; i < samples; ++i) data[i] = static_cast<uint8_t>(i * 17);
  return encodeWav(data, rate);
}

TEST(WavLoader, AGoodFileGivesSignedSamplesAtItsPeriod) {
  Bytes b = wav(8000, 3);
  b[44] = 0x80, b[45] = 0xFF, b[46] = 0x00;
  Sample s(decodeWaveSample(b));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->period, 447);
  EXPECT_EQ(s->volume, 64);
  ASSERT_EQ(s->length, 3u);
  EXPECT_EQ(s->data[0], 0);
  EXPECT_EQ(s->data[1], 127);
  EXPECT_EQ(s->data[2], -128);
}

TEST(WavLoader, FilesTheKitCannotPlayAreRefused) {
  const auto edit = [](auto change) {
    Bytes b = wav();
    change(b);
    return b;
  };
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"a chunk between fmt and data", edit([](Bytes& b) {
         b.insert(b.begin() + 36, {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'});
       })},
      {"stereo", edit([](Bytes& b) { writeLittle16(b.data() + 22, 2); })},
      {"16-bit", edit([](Bytes& b) { writeLittle16(b.data() + 34, 16); })},
      {"not PCM", edit([](Bytes& b) { writeLittle16(b.data() + 20, 3); })},
      {"RIFX", edit([](Bytes& b) { b[3] = 'X'; })},
      {"not WAVE", edit([](Bytes& b) { b[8] = 'A'; })},
      {"rate 0", wav(0)},
      {"rate 54: no 16-bit period", wav(54)},
      {"rate 4000000: period 0", wav(4000000)},
      {"43 bytes", edit([](Bytes& b) { b.resize(43); })},
  };
  for (const auto& c : cases) EXPECT_EQ(Sample(decodeWaveSample(c.file)), nullptr) << c.what;
  EXPECT_NE(Sample(decodeWaveSample(wav(55))), nullptr);
  EXPECT_NE(Sample(decodeWaveSample(wav(3579364))), nullptr);
}

TEST(WavLoader, TheLengthIsWhatTheEntryHolds) {
  const struct {
    uint32_t field;
    size_t data;
    uint32_t length;
  } cases[] = {{16, 16, 16}, {10, 16, 10}, {100, 16, 16}, {0xFFFFFFFF, 16, 16}, {0xFFFFFFF4, 5, 5}, {0, 16, 0}};
  for (const auto& c : cases) {
    Bytes b = wav(8000, c.data);
    writeLittle32(b.data() + 40, c.field);
    Sample s(decodeWaveSample(b));
    ASSERT_NE(s, nullptr) << c.field;
    EXPECT_EQ(s->length, c.length) << c.field;
  }
  failSoundBlockAfter(0);
  EXPECT_EQ(Sample(decodeWaveSample(wav())), nullptr);
}

}  // namespace
