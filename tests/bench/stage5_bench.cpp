// stage5_bench: sortie5 headless from start-up through the stage to 200 frames of the still
// stage at 7500, timed by the wall clock and by the processor time it used, once writing the
// trace as the whole-stage test does and once without it. Two ships with lives to spare and no
// input fly over the real map and scripts; the run ends at its PC-time limit. Prints the game
// frames played, the PC's seconds, then for each run the real seconds, game frames per real
// second, how many times faster than real time the stage ran, and the processor seconds with
// frames per processor second. Pin it to one core for figures that compare:
//
//   taskset -c 7 stage5_bench
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/bench/timed_run.h"

namespace fs = std::filesystem;

namespace {

void writeWords(const fs::path& path, std::initializer_list<int32_t> values) {
  std::ofstream out(path, std::ios::binary);
  for (const int32_t v : values)
    for (int b = 0; b < 4; ++b) out.put(static_cast<char>(static_cast<uint32_t>(v) >> (8 * b)));
}

// The kit's clock: 1193182 / 2125 ticks a second; frames of 15 ticks.
constexpr double kTickSeconds = 2125.0 / 1193182.0;
constexpr int kFramePeriod = 15;
// 81 intro frames from progress 200 to 362, one line a frame to 7500, then 200 still frames.
constexpr int kGameFrames = 81 + (7500 - 362) + 200;
// Start-up takes the PC about 0.6 s before the first frame.
constexpr double kPcSeconds = 0.6 + kGameFrames * kFramePeriod * kTickSeconds;

// One run from start-up to the limit, with the trace written or not.
TimedRun flyStage(bool traced) {
  const fs::path dir = fs::temp_directory_path() / ("pelk-stage5-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::create_symlink(PELK_ARCHIVE, dir / "tavrel.res");
  std::ofstream cfg(dir / "pelk.cfg", std::ios::binary);
  const char head[20] = {1,    1,    0,    0,    0x20, 0x02, 7,    1,    0x48, 0x50,
                         0x4B, 0x4D, 0x38, 0x1D, 0x17, 0x25, 0x24, 0x26, 0x2D, 0x2C};
  cfg.write(head, sizeof head);
  cfg << std::string(80, '\0');
  cfg.close();
  writeWords(dir / "$$i.$$$", {9, 99, 2, 0, 99, 2, 0});
  writeWords(dir / "$$1.$$$", {1, 5, 0, 0, 2, 1, 1, 1, 0, 0});
  writeWords(dir / "$$2.$$$", {2, 0, 0, 0, 2, 1, 1, 1, 0, 1});
  const std::string command = "cd '" + dir.string() + "' && env PELK_HOST=headless " +
                              (traced ? "PELK_TRACE=trace.txt " : "") +
                              "PELK_RUN_LIMIT=" + std::to_string(static_cast<int>(kPcSeconds) + 1) + " " + SORTIE5 +
                              " 15 200 127 ./ >/dev/null 2>&1";
  const TimedRun run = timedRun(command);
  fs::remove_all(dir);
  return run;
}

}  // namespace

int main() {
  std::printf("stage 5 to 200 still frames, headless: %d game frames, %.1f PC seconds\n", kGameFrames, kPcSeconds);
  for (const bool traced : {true, false}) {
    const TimedRun run = flyStage(traced);
    // The run limit ends the program with status 91.
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 91 || run.wall <= 0 || run.cpu <= 0) {
      std::fprintf(stderr, "stage5_bench: the run did not reach its limit (status %d)\n", run.status);
      return 1;
    }
    std::printf(
        "  trace %s %.2f real seconds, %.0f game frames per second, %.1f times real time; %.2f CPU seconds, %.0f "
        "frames per CPU second\n",
        traced ? "on: " : "off:", run.wall, kGameFrames / run.wall, kPcSeconds / run.wall, run.cpu,
        kGameFrames / run.cpu);
  }
  return 0;
}
