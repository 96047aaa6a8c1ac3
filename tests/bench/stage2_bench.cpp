// stage2_bench: sortie2 flown headless through the whole of stage 2, the boss and the end
// sequence (the program test's game: tests/programs/stage2_clear_run.h), timed by the wall
// clock. Prints the frames presented, the PC's seconds, the real seconds, frames per real second
// and how many times faster than real time the stage ran. The trace is written, as in the test.
//
//   stage2_bench
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/programs/stage2_clear_run.h"

namespace fs = std::filesystem;

int main() {
  const fs::path dir = fs::temp_directory_path() / ("pelk-stage2-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  prepareStage2Clear(dir, PELK_ARCHIVE, "", 0);
  const std::string command = "cd '" + dir.string() +
                              "' && env PELK_HOST=headless PELK_TRACE=trace.txt PELK_INPUT=input.txt PELK_RUN_LIMIT=" +
                              std::to_string(kStage2ClearRunLimit) + " " + SORTIE2 + " 15 200 127 ./ >/dev/null 2>&1";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  long frames = 0;
  double pcSeconds = 0;
  std::ifstream trace(dir / "trace.txt");
  for (std::string line; std::getline(trace, line);) {
    if (line.find(" frame ") != std::string::npos) ++frames;
    if (line.find(" end status ") != std::string::npos) pcSeconds = std::atof(line.c_str());
  }
  const bool cleared = fs::exists(dir / "$$i.$$$");
  fs::remove_all(dir);
  if (status != 0 || !cleared || frames == 0 || wall <= 0) {
    std::fprintf(stderr, "stage2_bench: the run did not clear the stage (status %d)\n", status);
    return 1;
  }
  std::printf("whole stage 2, headless: %ld frames, %.1f PC seconds in %.2f real seconds\n", frames, pcSeconds, wall);
  std::printf("  %.0f frames per second, %.1f times real time\n", static_cast<double>(frames) / wall, pcSeconds / wall);
  return 0;
}
