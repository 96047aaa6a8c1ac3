// How soon an effect is heard: the sound kit started on the host's audio device, a sample
// started again and again at odd moments, and for each the time from `modPlaySample` to the
// first audio callback that mixes it (a start made while the PC ran ahead of the host's clock
// counts from its own moment). Prints the device's granted rate and buffer, and the delays;
// exits 1 when the longest is over the limit (default 25 ms).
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
  modStop();
  std::sort(delays.begin(), delays.end());
  double sum = 0;
  for (double d : delays) sum += d;
  std::printf("modPlaySample to first callback carrying it, %d trials: median %.2f ms, mean %.2f ms, max %.2f ms\n",
              trials, delays[delays.size() / 2], sum / static_cast<double>(delays.size()), delays.back());
  const bool ok = delays.back() <= limitMs;
  std::printf("%s: the longest delay is %s the %.0f ms limit\n", ok ? "ok" : "too slow", ok ? "within" : "over",
              limitMs);
  return ok ? 0 : 1;
}
