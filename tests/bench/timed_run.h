// A shell command run to its end and timed twice: by the wall clock, and by the processor time
// it and everything it started used. On a busy machine the wall clock counts the waits for a
// core as well; the processor time does not, so the two together show how busy it was.
#pragma once
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>

struct TimedRun {
  int status = -1;
  double wall = 0;  // seconds
  double cpu = 0;   // seconds of user and system time
};

inline double childCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

inline TimedRun timedRun(const std::string& command) {
  TimedRun run;
  const double cpu = childCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  run.status = std::system(command.c_str());
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpu = childCpuSeconds() - cpu;
  return run;
}
