/*
 * Provides the DOS clock, the C library's seeded generator, and argument 0's path.
 */
#include "pc/dos.h"

#include <ctime>
#include <filesystem>

#include "pc/devices.h"
#include "pc/machine.h"
#include "pc/options.h"

namespace {
uint32_t randomState = 1;
}

int64_t dosTime() {
  // Without steady time the wall clock is read.
  if (!pc::steadyTime()) return static_cast<int64_t>(std::time(nullptr));
  return pc::hostOptions().clockStart + pc::now() / pc::kNsPerSecond;
}

void dosSrand(uint32_t seed) { randomState = seed; }

int dosRand() {
  // From state 1, the first call stores 1103515257 and returns 16838.
  randomState = randomState * 1103515245u + 12345u;
  return static_cast<int>((randomState >> 16) & 0x7FFF);
}

namespace pc {

// Each power-on restarts the same sequence.
void initDos() { randomState = 1; }

std::string programPath(const std::string& given) {
  if (!hostOptions().programPath.empty()) return hostOptions().programPath;
  std::error_code error;
  const std::filesystem::path own = std::filesystem::canonical("/proc/self/exe", error);
  // A failed resolve, such as no /proc, falls back to `given`.
  return error ? given : own.string();
}

}  // namespace pc
