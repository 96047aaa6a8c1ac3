// An idle frame loop as the game runs it (a few screen bytes changed a frame, 15-tick waits),
// and a whole-palette fade: prints virtual seconds per real second, CPU use and fade length.
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "engine/palette.h"
#include "engine/video.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/soundkit.h"
#include "tests/bench/bench_clock.h"

namespace {

// User plus system CPU time of the whole process, so the loop's share can be set against real
// time.
double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

// Arguments: number of frames (default 2000).
int programMain(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
  // The tick timer is installed before any waiting and removed at the end.
  modInstallTickTimer();
  Registers mode;
  mode.eax = 0x13;
  callVideoBios(mode);
  setMode256();
  setLineWidth(256);

  uint8_t grey[768];
  // Colour index i/3 gets index/4 in each component, so colour 255 gets 63 and colour 0 gets 0.
  for (int i = 0; i < 768; ++i) grey[i] = static_cast<uint8_t>((i / 3) / 4);
  // The palette is set to black and applied first, so the fade runs from all black up to the grey
  // ramp.
  palette.fillTargetRange(0, 256, 0, 0, 0);
  palette.applyTarget();
  palette.setTarget(grey);
  // The fade is timed twice: in the PC's nanoseconds from pc::now and on the real monotonic clock.
  const int64_t fadeVirtual = pc::now();
  const double fadeReal = realSeconds();
  palette.fadeToTarget(0);
  std::printf("fade: %.3f s of the PC's time, %.3f s real\n", static_cast<double>(pc::now() - fadeVirtual) / 1e9,
              realSeconds() - fadeReal);

  uint8_t* screen = linear(0xA0000);
  const int64_t startVirtual = pc::now();
  const double startReal = realSeconds();
  const double startCpu = cpuSeconds();
  for (int frame = 0; frame < frames; ++frame) {
    const int32_t start = tickCount;
    // The 16 bytes written each frame land at spread-out offsets; for frame 1 and i = 1 that is
    // (97 + 1031) % 51200 = 1128.
    for (int i = 0; i < 16; ++i) screen[(frame * 97 + i * 1031) % 51200] = static_cast<uint8_t>(frame + i);
    while (tickCount - start < 15) idle();
  }
  const double real = realSeconds() - startReal;
  const double cpu = cpuSeconds() - startCpu;
  const double pcSeconds = static_cast<double>(pc::now() - startVirtual) / 1e9;
  // Above 1, the PC's time ran faster than real time: 20 s of PC time in 4 s of real time prints
  // 5.0x.
  std::printf("frame loop: %d frames, %.2f s of the PC's time in %.3f s real: %.1fx real time\n", frames, pcSeconds,
              real, pcSeconds / real);
  // 0.5 s of CPU time over 2 s of real time prints 25.0%.
  std::printf("frame loop CPU: %.1f%% of one core\n", 100.0 * cpu / real);
  modRemoveTickTimer();
  return 0;
}
