#include "pc/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "pc/trace.h"

std::unique_ptr<DosFile> DosFile::openForReading(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  struct stat info {};
  // A directory opens under Linux but reads nothing; DOS would not have opened it at all.
  if (file && (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))) {
    std::fclose(file);
    file = nullptr;
  }
  if (pc::tracing()) pc::traceLine("open " + name + (file ? "" : " failed"));
  if (!file) return nullptr;
  return std::unique_ptr<DosFile>(new DosFile(file, name, static_cast<int64_t>(info.st_size)));
}

DosFile::DosFile(std::FILE* file, std::string name, int64_t size) : file_(file), name_(std::move(name)), size_(size) {}

DosFile::~DosFile() { std::fclose(file_); }

bool DosFile::seek(int64_t position) {
  if (position < 0) return false;
  position_ = position;
  return true;
}

size_t DosFile::read(void* buffer, size_t bytes) {
  if (bytes == 0) return 0;
  if (fseeko(file_, static_cast<off_t>(position_), SEEK_SET) != 0) return 0;
  const size_t got = std::fread(buffer, 1, bytes, file_);
  position_ += static_cast<int64_t>(got);
  return got;
}

namespace pc {
namespace {

int64_t writeFault = -1;

// write(2) until everything is out, with the injected full disk of the tests.
int writeAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    size_t chunk = bytes.size() - done;
    if (writeFault >= 0) {
      if (static_cast<int64_t>(done) >= writeFault) return ENOSPC;
      chunk = std::min(chunk, static_cast<size_t>(writeFault - static_cast<int64_t>(done)));
    }
    const ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

int writeTemporary(const std::string& temporary, std::span<const uint8_t> bytes) {
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = writeAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

int readFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  uint8_t buffer[4096];
  while (bytes.size() < limit) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  if (tracing()) traceLine("file read " + path + (error ? " failed" : ""));
  return error;
}

int saveFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string temporary = path + ".tmp";
  int error = writeTemporary(temporary, bytes);
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  if (tracing()) traceLine("file written " + path + (error ? " failed" : ""));
  return error;
}

int deleteFile(const std::string& path) {
  const int error = ::unlink(path.c_str()) == 0 ? 0 : errno;
  if (tracing()) traceLine("file deleted " + path + (error ? " failed" : ""));
  return error;
}

void failWritesAfterForTest(int64_t bytes) { writeFault = bytes; }

}  // namespace pc
