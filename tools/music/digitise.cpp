#include "tools/music/digitise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPlayRate = 3579364.0 / 447;  // the sound kit plays an 8000 Hz WAV at this rate
constexpr double kCutoff = 3600;               // Hz: below the 8 kHz sample's half
constexpr int kTaps = 401;                     // of the low-pass filter, odd
constexpr int kChunk = 1024;                   // frames rendered at once
constexpr double kTop = 126.0;                 // the peak, a step under full scale for the dither

struct Timed {
  int64_t frame;
  const std::vector<uint8_t>* bytes;
};

// A windowed-sinc low-pass (Blackman window), unity gain at 0 Hz.
std::vector<double> lowPass() {
  std::vector<double> taps(kTaps);
  const double fc = kCutoff / digitisedSynthRate();
  const int middle = kTaps / 2;
  double sum = 0;
  for (int i = 0; i < kTaps; ++i) {
    const int n = i - middle;
    const double sinc = n == 0 ? 2 * fc : std::sin(2 * std::numbers::pi * fc * n) / (std::numbers::pi * n);
    const double x = 2 * std::numbers::pi * i / (kTaps - 1);
    const double window = 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x);
    taps[static_cast<size_t>(i)] = sinc * window;
    sum += taps[static_cast<size_t>(i)];
  }
  for (double& t : taps) t /= sum;
  return taps;
}

}  // namespace

double digitisedSynthRate() { return kOversampling * kPlayRate; }

size_t digitisedSamples(int ticks) { return static_cast<size_t>(std::llround(ticks * 2125.0 / 1193182.0 * kPlayRate)); }

bool coversFirstPass(size_t samples, int restartTicks, int startupTicks) {
  return samples >= digitisedSamples(restartTicks + startupTicks);
}

size_t digitisedLength(int restartTicks, int startupTicks, int bars) {
  const double loop = static_cast<double>(digitisedSamples(restartTicks));
  const double bar = loop / bars;
  const double needed = static_cast<double>(digitisedSamples(restartTicks + startupTicks));
  const double moreBars = std::ceil((needed - loop) / bar);
  return static_cast<size_t>(std::llround(loop + std::max(moreBars, 0.0) * bar));
}

bool digitiseSong(const CompiledSong& setup, const CompiledSong& song, pc::MidiSynth& synth, size_t loopSamples,
                  size_t samples, std::vector<uint8_t>& out, std::string& why) {
  // One pass of the song fills `loopFrames` exactly: every tick a fixed number of frames.
  const auto loopFrames = static_cast<int64_t>(loopSamples) * kOversampling;
  const int64_t loopTicks = song.endTick + 1;
  const int64_t tail = kTaps;  // the filter looks this far past the last sample
  const int64_t total = loopFrames + static_cast<int64_t>(samples) * kOversampling + tail;

  // The song's messages in as many passes as the render reaches: the first rings into the
  // second, where the sample starts; the last may only feed the filter's look ahead.
  std::vector<Timed> timed;
  for (int64_t pass = 0; pass * loopFrames < total; ++pass)
    for (const auto& track : song.tracks)
      for (const SongEvent& e : track) {
        const int64_t frame = pass * loopFrames + (e.tick * loopFrames + loopTicks / 2) / loopTicks;
        if (frame < total) timed.push_back({frame, &e.bytes});
      }
  // Ticks before frames, then the order of the tracks: as the player plays them.
  std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.frame < b.frame; });

  for (const auto& track : setup.tracks)
    for (const SongEvent& e : track) synth.send(e.bytes);

  std::vector<float> mono(static_cast<size_t>(total));
  std::vector<float> left(kChunk), right(kChunk);
  size_t next = 0;
  for (int64_t done = 0; done < total;) {
    while (next < timed.size() && timed[next].frame <= done) synth.send(*timed[next++].bytes);
    int64_t until = std::min(total, done + kChunk);
    if (next < timed.size()) until = std::min(until, timed[next].frame);
    const int n = static_cast<int>(until - done);
    synth.render(left.data(), right.data(), n);
    for (int f = 0; f < n; ++f) mono[static_cast<size_t>(done + f)] = 0.5f * (left[f] + right[f]);
    done = until;
  }

  // From the second pass on, filtered and taken one sample in four.
  const std::vector<double> taps = lowPass();
  std::vector<double> low(samples);
  double peak = 0;
  for (size_t s = 0; s < samples; ++s) {
    const int64_t centre = loopFrames + static_cast<int64_t>(s) * kOversampling;
    double sum = 0;
    for (int i = 0; i < kTaps; ++i)
      sum += taps[static_cast<size_t>(i)] * mono[static_cast<size_t>(centre + i - kTaps / 2)];
    low[s] = sum;
    peak = std::max(peak, std::abs(sum));
  }
  if (peak < 1e-4) {
    why = "the synthesiser played nothing";
    return false;
  }

  // To 8 bits with a little triangular dither, the same on every build.
  out.resize(samples);
  uint32_t seed = 12345;
  const auto uniform = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
  };
  const double gain = kTop / peak;
  for (size_t s = 0; s < samples; ++s) {
    const double value = low[s] * gain + uniform() - uniform();
    out[s] = static_cast<uint8_t>(std::clamp(std::lround(value) + 128, 1L, 255L));
  }
  return true;
}
