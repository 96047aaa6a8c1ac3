#include "pc/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::Result FolderLock::take(const std::string& folder) {
  if (fd_ >= 0) return Result::taken;
  // Not inherited by the programs the holder runs: the lock is the holder's, for its lifetime.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error_ = errno;
    return Result::failed;
  }
  int result;
  while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result != 0) {
    error_ = errno;
    ::close(fd);
    return error_ == EWOULDBLOCK ? Result::busy : Result::failed;
  }
  fd_ = fd;
  return Result::taken;
}

}  // namespace pc
