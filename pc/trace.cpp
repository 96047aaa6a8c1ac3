#include "pc/trace.h"

#include <cstdio>
#include <cstdlib>

#include "pc/machine.h"

namespace pc {
namespace {
std::FILE* traceFile = nullptr;
}

bool tracing() { return traceFile != nullptr; }

void traceLine(const std::string& text) {
  if (!traceFile) return;
  const int64_t t = now();
  std::fprintf(traceFile, "%lld.%06lld %s\n", static_cast<long long>(t / kNsPerSecond),
               static_cast<long long>(t % kNsPerSecond / 1000), text.c_str());
}

void openTrace(const std::string& path) {
  closeTrace();
  traceFile = std::fopen(path.c_str(), "w");
  if (!traceFile) {
    std::fprintf(stderr, "pelk: the trace file %s cannot be written\n", path.c_str());
    std::exit(kExitBadHostOption);
  }
}

void closeTrace() {
  if (traceFile) std::fclose(traceFile);
  traceFile = nullptr;
}

}  // namespace pc
