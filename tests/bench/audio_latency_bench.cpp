// How soon an effect is heard: the sound kit started on the host's audio device, a sample
// started again and again at odd moments, and for each the time from `modPlaySample` to the
// moment its first frame reaches the device: its place in the first callback that mixes it
// (a start made while the PC ran ahead of the host's clock counts from its own moment), plus
// what the output holds queued ahead of that callback's buffer. Prints the device's granted
// rate and buffer, the delays to the mix and as heard, and the callbacks that came after their
// buffer's deadline (underruns); exits 1 when the longest heard delay is over the limit
// (default 25 ms) or the device ran dry.
//
//   audio_latency_bench [trials] [limit ms]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pc/audio_output.h"
#include "pc/machine.h"
#include "pc/soundkit.h"
#include "pc/soundkit_probe.h"

namespace {

void waitTicks(int32_t ticks) {
  const int32_t start = tickCount;
  while (tickCount - start < ticks) idle();
}

}  // namespace

int programMain(int argc, char** argv) {
  const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  const double limitMs = argc > 2 ? std::atof(argv[2]) : 25.0;
  uint16_t port = 0;
  uint8_t irq = 0, dma = 0;
  if (modDetectBlaster(port, irq, dma) != 0) {
    std::fprintf(stderr, "audio_latency_bench: the host has no Sound Blaster (PELK_BLASTER=off)\n");
    return 2;
  }
  modStart(nullptr, 8, 8000, port, irq, dma, 0);
  const pc::AudioOutput& output = pc::audioOutput();
  if (output.rate() == 0) {
    std::fprintf(stderr, "audio_latency_bench: no audio device was opened\n");
    return 2;
  }
  std::printf("device: %d Hz, buffer %d frames = %.2f ms\n", output.rate(), output.bufferFrames(),
              1000.0 * output.bufferFrames() / output.rate());

  std::vector<int8_t> data(800, 40);
  ModSample sample;
  sample.period = 447;
  sample.length = static_cast<uint32_t>(data.size());
  sample.data = data.data();
  modSetVoiceVolume(4, 8);  // quiet: it is a click train, not a sound to listen to
  const int64_t underrunsBefore = output.underruns();
  std::vector<double> delays;
  for (int i = 0; i < trials; ++i) {
    waitTicks(20 + (i * 7) % 13);  // 36-57 ms: the starts fall all over the callback period
    modPlaySample(4, &sample);
    const int64_t started = pc::soundKitProbe().startedAt;
    const int32_t giveUp = tickCount + 561;
    pc::SoundKitProbe probe;
    while ((probe = pc::soundKitProbe()).startedAt == started && probe.firstMixedAt < 0 && tickCount < giveUp) idle();
    if (probe.startedAt != started || probe.firstMixedAt < started) {
      std::printf("trial %d: not mixed within a second\n", i);
      modStop();
      return 1;
    }
    delays.push_back(static_cast<double>(probe.firstMixedAt - started) / 1e6);
  }
  const int64_t underruns = output.underruns() - underrunsBefore;
  const double queuedMs = static_cast<double>(output.queuedNs()) / 1e6;
  modStop();
  std::sort(delays.begin(), delays.end());
  double sum = 0;
  for (double d : delays) sum += d;
  const double median = delays[delays.size() / 2], mean = sum / static_cast<double>(delays.size());
  std::printf("modPlaySample to its place in the mix, %d trials: median %.2f ms, mean %.2f ms, max %.2f ms\n", trials,
              median, mean, delays.back());
  std::printf("as heard (plus %.2f ms queued ahead): median %.2f ms, mean %.2f ms, max %.2f ms; %lld underruns\n",
              queuedMs, median + queuedMs, mean + queuedMs, delays.back() + queuedMs,
              static_cast<long long>(underruns));
  const bool ok = delays.back() + queuedMs <= limitMs && underruns == 0;
  std::printf("%s: the longest heard delay is %s the %.0f ms limit, %s\n", ok ? "ok" : "too slow",
              delays.back() + queuedMs <= limitMs ? "within" : "over", limitMs,
              underruns == 0 ? "no underrun" : "the device ran dry");
  return ok ? 0 : 1;
}
