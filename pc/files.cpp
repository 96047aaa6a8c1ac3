#include "pc/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "pc/trace.h"

std::unique_ptr<DosFile> DosFile::openForReading(const std::string& name) {
  // A directory opens under Linux but reads nothing; DOS would not have opened it at all.
  const int fd = pc::openInputFile(name);
  struct stat info {};
  std::FILE* file = fd >= 0 && fstat(fd, &info) == 0 ? fdopen(fd, "rb") : nullptr;
  const int error = fd < 0 ? errno : EIO;
  if (!file && fd >= 0) ::close(fd);
  if (pc::tracing()) pc::traceLine("open " + name + (file ? "" : " failed"));
  if (!file) {
    errno = error;  // for the caller's message
    return nullptr;
  }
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

// 0 when `info` is a regular file, else the error of every reader and writer of ours.
int regularFileError(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return 0;
  return S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a new temporary file beside `path`, exclusively (O_EXCL: a link or any other file already
// standing at the name is never opened), its name unique to this process and save. Made like any
// new file, 0666 less the umask. Returns its descriptor or -1 with errno.
int makeTemporary(const std::string& path, std::string& temporary) {
  static std::atomic<uint32_t> saves{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(saves++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;  // EEXIST: someone else's, perhaps planted; try another
  }
  return -1;
}

int writeTemporary(int fd, std::span<const uint8_t> bytes) {
  int error = writeAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// The rename is on the disk only when the folder is: a crash right after a save could otherwise
// bring back the old file, or none. A file system that cannot sync a folder says EINVAL.
int syncFolder(const std::string& path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return error;
}

// The writer's process id in a temporary's name ("<file>.tmp<pid>-<n>", as makeTemporary makes
// it), or 0 for any other name.
pid_t temporaryWriter(const std::string& name) {
  const size_t mark = name.rfind(".tmp");
  if (mark == std::string::npos || mark == 0) return 0;
  const size_t dash = name.find('-', mark);
  const auto digits = [&](size_t from, size_t to) {
    return to > from && to - from <= 9 &&
           std::all_of(name.begin() + static_cast<ptrdiff_t>(from), name.begin() + static_cast<ptrdiff_t>(to),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash == std::string::npos || !digits(mark + 4, dash) || !digits(dash + 1, name.size())) return 0;
  return static_cast<pid_t>(std::stol(name.substr(mark + 4, dash - mark - 4)));
}

int save(const std::string& path, std::span<const uint8_t> bytes) {
  std::string temporary;
  const int fd = makeSaveTemporary(path, temporary);
  if (fd < 0) return errno;
  if (const int error = writeTemporary(fd, bytes); error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  return replaceWithTemporary(temporary, path);
}

}  // namespace

int saveTargetError(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
  return regularFileError(info);
}

int makeSaveTemporary(const std::string& path, std::string& temporary) {
  if (const int error = saveTargetError(path); error != 0) {
    errno = error;
    return -1;
  }
  return makeTemporary(path, temporary);
}

int replaceWithTemporary(const std::string& temporary, const std::string& path) {
  // Checked again at the last moment: a FIFO or a folder may have taken its place meanwhile.
  int error = saveTargetError(path);
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  return syncFolder(path);
}

std::string fileErrorText(int error) {
  if (error == kNotARegularFile) return "not a regular file";
  if (error == kFileTooLarge) return "too large";
  return std::strerror(error);
}

int openInputFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  int error = ::fstat(fd, &info) == 0 ? regularFileError(info) : errno;
  // A regular file reads the same either way; reads that wait for the disk are what we want.
  if (error == 0 && ::fcntl(fd, F_SETFL, 0) != 0) error = errno;
  if (error != 0) {
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

int readFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
  bytes.clear();
  const int fd = openInputFile(path);
  int error = fd < 0 ? errno : 0;
  uint8_t buffer[4096];
  while (error == 0 && bytes.size() < limit) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  if (fd >= 0) ::close(fd);
  if (tracing()) traceLine("file read " + path + (error ? " failed" : ""));
  return error;
}

int readWholeFile(const std::string& path, std::string& text, size_t limit) {
  std::vector<uint8_t> bytes;
  int error = readFile(path, bytes, limit + 1);
  if (error == 0 && bytes.size() > limit) error = kFileTooLarge;
  text.assign(bytes.begin(), bytes.end());
  if (error != 0) text.clear();
  return error;
}

int saveFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  const int error = save(path, bytes);
  if (tracing()) traceLine("file written " + path + (error ? " failed" : ""));
  return error;
}

std::vector<std::string> removeStaleTemporaries(const std::string& folder) {
  std::vector<std::string> removed;
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return removed;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  while (const dirent* entry = ::readdir(listing)) {
    const pid_t writer = temporaryWriter(entry->d_name);
    if (writer <= 0 || ::kill(writer, 0) == 0 || errno == EPERM) continue;  // a writer still running
    const std::string path = prefix + entry->d_name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) removed.push_back(path);
  }
  ::closedir(listing);
  std::sort(removed.begin(), removed.end());
  return removed;
}

int deleteFile(const std::string& path) {
  const int error = ::unlink(path.c_str()) == 0 ? 0 : errno;
  if (tracing()) traceLine("file deleted " + path + (error ? " failed" : ""));
  return error;
}

void failWritesAfterForTest(int64_t bytes) { writeFault = bytes; }

}  // namespace pc
