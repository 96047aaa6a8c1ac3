#include "pc/audio_output.h"

#include <algorithm>
#include <vector>

#include "pc/host.h"
#include "pc/machine.h"
#include "pc/midi_out.h"
#include "pc/wide.h"

namespace pc {
namespace {

class SilentOutput final : public AudioOutput {
 public:
  int rate() const override { return 0; }
  int bufferFrames() const override { return 0; }
  void lock() override {}
  void unlock() override {}
};

struct Audio {
  SilentOutput silent;
  std::unique_ptr<AudioOutput> output;
  bool opened = false;  // tried once: a host without a device is not asked again
  bool closed = false;
  std::vector<int32_t> sum;
};

Audio& audio() {
  // Never destroyed, like the rest of the PC.
  static auto* a = new Audio;
  return *a;
}

}  // namespace

void openAudio() {
  Audio& a = audio();
  if (a.opened || a.closed) return;
  a.opened = true;
  a.output = host().openAudioOutput();
}

AudioOutput& audioOutput() {
  Audio& a = audio();
  if (a.output) return *a.output;
  return a.silent;
}

void closeAudio() {
  Audio& a = audio();
  a.output.reset();  // a capture renders what is left, the synthesiser still in it
  dropMidiSynth();
  a.closed = true;
}

void resetAudio() {
  Audio& a = audio();
  a.output.reset();
  dropMidiSynth();
  a.opened = false;
  a.closed = false;
}

void renderAudio(int16_t* stereo, int frames, int rate, int64_t firstFrameNs) {
  if (frames <= 0) return;
  Audio& a = audio();
  const auto samples = static_cast<size_t>(frames) * 2;
  // Grown only the first time a callback is larger than any before it.
  if (a.sum.size() < samples) a.sum.resize(samples);
  std::fill_n(a.sum.begin(), samples, 0);
  mixSoundKit(a.sum.data(), frames, rate, firstFrameNs);
  mixMidi(a.sum.data(), frames, rate, firstFrameNs);
  // The sum saturates: voices in phase clip as a loud card would, never wrap to the other side.
  for (size_t i = 0; i < samples; ++i) stereo[i] = static_cast<int16_t>(std::clamp(a.sum[i], -32768, 32767));
}

int64_t StreamClock::next(int frames, int rate, int64_t nowNs) {
  if (!started_ || rate != rate_) {
    started_ = true;
    rate_ = rate;
    base_ = nowNs;
    frames_ = 0;
  }
  int64_t at = base_ + static_cast<int64_t>(static_cast<Wide>(frames_) * kNsPerSecond / rate_);
  const int64_t error = nowNs - at;
  late_ = error;
  if (error > kResyncNs || error < -kResyncNs) {
    base_ += error;
    at = nowNs;
  } else {
    // A thirty-second of the error a callback: wake-up jitter averages out, drift is followed.
    base_ += error / 32;
    at += error / 32;
  }
  frames_ += frames;
  return at;
}

void UnderrunCount::callback(int64_t nowNs, int64_t bufferNs) {
  if (started_ && nowNs - last_ > 2 * bufferNs) ++count_;
  started_ = true;
  last_ = nowNs;
}

}  // namespace pc
