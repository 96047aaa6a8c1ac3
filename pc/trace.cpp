#include "pc/trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/files.h"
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
// Opened without waiting: a FIFO put in the file's place meanwhile is refused, never waited on
// until a reader comes, as is anything else that is not a regular file.
std::FILE* openTraceFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat info {};
  int error = ::fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : kNotARegularFile;
  if (error == 0 && ::fcntl(fd, F_SETFL, 0) != 0) error = errno;
  std::FILE* file = error == 0 ? ::fdopen(fd, "w") : nullptr;
  if (file == nullptr) {
    if (error == 0) error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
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
  traceFile = openTraceFile(path);
  if (!traceFile) {
    std::fprintf(stderr, "pelk: the trace file %s cannot be written (%s)\n", path.c_str(),
                 fileErrorText(errno).c_str());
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
