#include "pc/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/machine.h"

namespace pc {
namespace {
std::FILE* traceFile = nullptr;
std::string tracePath;

// A trace that lost lines would pass for a run that never did those things: a failed write (a
// full disk) ends the program with the host options' status, as a trace that cannot be opened.
[[noreturn]] void traceFailed(int error) {
  std::fclose(traceFile);
  traceFile = nullptr;
  std::fprintf(stderr, "pelk: the trace file %s cannot be written (%s)\n", tracePath.c_str(), std::strerror(error));
  endProgram(kExitBadHostOption);
}
}  // namespace

bool tracing() { return traceFile != nullptr; }

void traceLine(const std::string& text) {
  if (!traceFile) return;
  const int64_t t = now();
  if (std::fprintf(traceFile, "%lld.%06lld %s\n", static_cast<long long>(t / kNsPerSecond),
                   static_cast<long long>(t % kNsPerSecond / 1000), text.c_str()) < 0)
    traceFailed(errno != 0 ? errno : EIO);
}

void openTrace(const std::string& path) {
  closeTrace();
  traceFile = std::fopen(path.c_str(), "w");
  if (!traceFile) {
    std::fprintf(stderr, "pelk: the trace file %s cannot be written\n", path.c_str());
    std::exit(kExitBadHostOption);
  }
  tracePath = path;
}

void closeTrace() {
  if (!traceFile) return;
  errno = 0;
  if (std::fflush(traceFile) != 0 || std::ferror(traceFile)) traceFailed(errno != 0 ? errno : EIO);
  std::fclose(traceFile);  // flushed: nothing is left to fail
  traceFile = nullptr;
}

}  // namespace pc
