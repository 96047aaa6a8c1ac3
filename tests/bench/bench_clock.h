// The benchmarks' one real-time clock: seconds on the monotonic clock, for differences only.
#pragma once
#include <time.h>

inline double realSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
