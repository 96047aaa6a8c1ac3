// Sets the game's 256 × 200 mode, paints every colour in bands, fades in, cycles a range,
// fades out and goes back to text mode: the display path of the game without the game.
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/palette.h"
#include "engine/stage_flow.h"
#include "engine/video.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/soundkit.h"
#include "tests/programs/fade_demo_picture.h"

namespace {

double realSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Times the process went to sleep of its own accord (a wait, or a reply from the window system).
long wakeUps() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_nvcsw;
}

void waitTicks(int32_t ticks) {
  const int32_t start = tickCount;
  while (tickCount - start < ticks) idle();
}

}  // namespace

// Argument: ticks to hold the faded-in picture before cycling (default half a second).
int programMain(int argc, char** argv) {
  const int holdTicks = argc > 1 ? std::atoi(argv[1]) : fade_demo::kHoldTicks;
  modInstallTickTimer();
  fadeShownColoursToBlack();

  Registers mode;
  mode.eax = 0x13;
  callVideoBios(mode);
  setMode256();
  setLineWidth(256);
  fade_demo::paint(linear(0xA0000));

  uint8_t colours[768];
  fade_demo::targetPalette(colours);
  palette.setTarget(colours);
  const int32_t fadeStart = tickCount;
  const int64_t pcStart = pc::now();
  const double realStart = realSeconds();
  const double cpuStart = cpuSeconds();
  const long wakeUpsBefore = wakeUps();
  palette.fadeToTarget(0);
  // The fade's length on the PC's clock and on the host's, the processor time it took and how
  // often the process slept and woke meanwhile.
  std::printf("fade-in ticks %d, %.4f s of the PC's time, %.4f s real, %.4f s of CPU, %ld wake-ups\n",
              tickCount - fadeStart, static_cast<double>(pc::now() - pcStart) / 1e9, realSeconds() - realStart,
              cpuSeconds() - cpuStart, wakeUps() - wakeUpsBefore);
  std::fflush(stdout);

  waitTicks(holdTicks);
  for (int frame = 0; frame < fade_demo::kCycleFrames; ++frame) {
    const int32_t start = tickCount;
    palette.rotateRangeLeft(fade_demo::kCycleFirst, fade_demo::kCycleCount);
    while (tickCount - start < 15) idle();
  }

  palette.fillTargetRange(0, 256, 0, 0, 0);
  palette.fadeToTarget(0);
  Registers text;
  text.eax = 0x03;
  callVideoBios(text);
  modRemoveTickTimer();
  return 0;
}
