/*
 * Locks a folder by opening it and taking a non-blocking exclusive flock on that descriptor, which
 * FolderLock keeps until it is destroyed. shareWithPrograms lets started programs inherit the
 * descriptor, and keepInheritedFilesToThisProgram stops them passing it on further. The tidy
 * functions remove stale save temporaries, under a lock already held or one taken just for the
 * tidy.
 */
#include "pc/folder_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "pc/files.h"

namespace pc {

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::Result FolderLock::take(const std::string& folder) {
  // A second take on a lock already held reports taken without opening the folder again.
  if (fd_ >= 0) return Result::taken;
  // Not inherited by whatever the holder runs, unless it shares the lock (shareWithPrograms).
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error_ = errno;
    return Result::failed;
  }
  int result;
  // flock is retried only when a signal interrupts it; with LOCK_NB any other holder makes it fail
  // at once with EWOULDBLOCK, reported as busy.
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

void FolderLock::shareWithPrograms() {
  // The programs inherit the open folder, and with it the lock on it.
  if (fd_ >= 0) ::fcntl(fd_, F_SETFD, 0);
}

void keepInheritedFilesToThisProgram() {
  DIR* listing = ::opendir("/proc/self/fd");
  if (listing == nullptr) return;
  const int own = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    // Names that are not whole numbers, such as "." and "..", the standard three and the listing's
    // own descriptor are passed over.
    if (end == entry->d_name || *end != '\0' || fd <= 2 || fd == own) continue;
    const int flags = ::fcntl(static_cast<int>(fd), F_GETFD);
    if (flags >= 0) ::fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC);
  }
  ::closedir(listing);
}

void tidyLockedFolder(const std::string& program, const std::string& folder) {
  for (const std::string& path : removeStaleTemporaries(folder.empty() ? "." : folder)) {
    std::error_code ignored;
    const std::string full = std::filesystem::absolute(path, ignored).lexically_normal().string();
    std::fprintf(stderr, "%s: removed %s, left by a save that was cut short\n", program.c_str(), full.c_str());
  }
}

void tidyFolderIfFree(const std::string& program, const std::string& folder) {
  FolderLock lock;
  if (lock.take(folder) == FolderLock::Result::taken) tidyLockedFolder(program, folder);
}

}  // namespace pc
