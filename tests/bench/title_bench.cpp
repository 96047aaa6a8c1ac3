// title_bench: opener headless from start-up to the attract stage's end (no key: 3800 frames of
// the attract stage after the first screen, then the slide-out and the fade), timed by the wall
// clock and by the processor time it used, the trace written as the attract-run test does.
// Prints the game frames, the PC's seconds, the real seconds, frames per real second and
// how many times faster than real time the title ran. Pin it to one core for figures that
// compare:
//
//   taskset -c 7 title_bench
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/title_token.h"
#include "tests/bench/timed_run.h"

namespace fs = std::filesystem;

namespace {

// The attract stage runs from progress 200 to 4000, then 11 frames of slide-out.
constexpr long kGameFrames = 3800 + 11;

// pelk.cfg: digitised music and sound on the default card, speed 15, music 127, effects 200.
std::vector<char> benchConfig() {
  std::vector<char> bytes(100, 0);
  const unsigned char head[] = {1, 1, 0, 0, 0x20, 0x02, 7, 1};
  std::copy(std::begin(head), std::end(head), bytes.begin());
  const int values[] = {0, 15, 127, 200};
  for (int i = 0; i < 4; ++i)
    for (int b = 0; b < 4; ++b) bytes[static_cast<size_t>(30 + i * 4 + b)] = static_cast<char>(values[i] >> (8 * b));
  return bytes;
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("pelk-title-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::create_symlink(PELK_ARCHIVE, dir / "tavrel.res");
  const std::vector<char> config = benchConfig();
  std::ofstream(dir / "pelk.cfg", std::ios::binary).write(config.data(), static_cast<std::streamsize>(config.size()));
  const std::string command = "cd '" + dir.string() + "' && env PELK_HOST=headless PELK_TRACE=trace.txt " +
                              "PELK_RUN_LIMIT=600 " + OPENER + " " + kTitleToken + " ./ >/dev/null 2>&1";
  const TimedRun run = timedRun(command);
  const int status = run.status;
  const double wall = run.wall;
  double pcSeconds = 0;
  std::ifstream trace(dir / "trace.txt");
  for (std::string line; std::getline(trace, line);)
    if (line.find(" end status ") != std::string::npos) pcSeconds = std::atof(line.c_str());
  fs::remove_all(dir);
  if (status != 0 || pcSeconds <= 0 || wall <= 0) {
    std::fprintf(stderr, "title_bench: opener did not run to the attract stage's end (status %d)\n", status);
    return 1;
  }
  std::printf(
      "frames %ld, PC seconds %.1f, trace on, real seconds %.2f, %.0f frames/s, %.0fx real time; CPU seconds %.2f, "
      "%.0f frames per CPU second\n",
      kGameFrames, pcSeconds, wall, kGameFrames / wall, pcSeconds / wall, run.cpu, kGameFrames / run.cpu);
  return 0;
}
