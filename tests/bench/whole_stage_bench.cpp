// stage2_bench and stage6_bench: sortie2 or sortie6 flown headless through the whole of its
// stage, the bosses and the end sequence (the program tests' game: tests/programs/whole_stage_run.h),
// timed by the wall clock and by the processor time it used, once writing the trace as the test
// does and once without it. Prints the frames presented, the PC's seconds, the real seconds,
// frames per real second, how many times faster than real time the stage ran, and the processor
// seconds with frames per processor second. Pin it to one core for figures that compare:
//
//   taskset -c 7 stage2_bench [copy of the trace]
//   taskset -c 7 stage6_bench [copy of the trace]
//
// Built once for each program: STAGE_PROGRAM is its path, STAGE_NAME "2" or "6".
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/bench/timed_run.h"
#include "tests/programs/whole_stage_run.h"

namespace fs = std::filesystem;

namespace {

struct Run {
  int status = -1;
  bool cleared = false;
  double wall = 0;
  double cpu = 0;
  long frames = 0;
  double pcSeconds = 0;
};

Run flyStage(bool traced, const std::string& keepTrace) {
  const fs::path dir = fs::temp_directory_path() / ("pelk-stage" STAGE_NAME "-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  prepareWholeStage(dir, PELK_ARCHIVE, {});
  const std::string command = "cd '" + dir.string() + "' && env PELK_HOST=headless " +
                              (traced ? "PELK_TRACE=trace.txt " : "") +
                              "PELK_INPUT=input.txt PELK_RUN_LIMIT=" + std::to_string(kWholeStageRunLimit) + " " +
                              STAGE_PROGRAM + " 15 200 127 ./ >/dev/null 2>&1";
  Run run;
  const TimedRun timed = timedRun(command);
  run.status = timed.status;
  run.wall = timed.wall;
  run.cpu = timed.cpu;
  std::ifstream trace(dir / "trace.txt");
  for (std::string line; std::getline(trace, line);) {
    if (line.find(" frame ") != std::string::npos) ++run.frames;
    if (line.find(" end status ") != std::string::npos) run.pcSeconds = std::atof(line.c_str());
  }
  if (traced && !keepTrace.empty()) fs::copy_file(dir / "trace.txt", keepTrace, fs::copy_options::overwrite_existing);
  run.cleared = fs::exists(dir / "$$i.$$$");
  fs::remove_all(dir);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string keepTrace = argc > 1 ? argv[1] : "";
  const Run traced = flyStage(true, keepTrace);
  if (traced.status != 0 || !traced.cleared || traced.frames == 0 || traced.wall <= 0) {
    std::fprintf(stderr, "stage" STAGE_NAME "_bench: the run did not clear the stage (status %d)\n", traced.status);
    return 1;
  }
  std::printf("whole stage " STAGE_NAME ", headless: %ld frames, %.1f PC seconds\n", traced.frames, traced.pcSeconds);
  std::printf(
      "  trace on:  %.2f real seconds, %.0f frames per second, %.1f times real time; %.2f CPU seconds, %.0f frames per "
      "CPU second\n",
      traced.wall, static_cast<double>(traced.frames) / traced.wall, traced.pcSeconds / traced.wall, traced.cpu,
      static_cast<double>(traced.frames) / traced.cpu);
  // The same game without the trace: the same frames, as the runs are deterministic.
  const Run bare = flyStage(false, "");
  if (bare.status != 0 || !bare.cleared || bare.wall <= 0) {
    std::fprintf(stderr, "stage" STAGE_NAME "_bench: the run without the trace did not clear the stage (status %d)\n",
                 bare.status);
    return 1;
  }
  std::printf(
      "  trace off: %.2f real seconds, %.0f frames per second, %.1f times real time; %.2f CPU seconds, %.0f frames per "
      "CPU second\n",
      bare.wall, static_cast<double>(traced.frames) / bare.wall, traced.pcSeconds / bare.wall, bare.cpu,
      static_cast<double>(traced.frames) / bare.cpu);
  return 0;
}
