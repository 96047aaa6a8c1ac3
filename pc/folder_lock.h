// One game per folder: the launcher and the setup program each hold an advisory lock on the
// folder whose pelk.cfg and hand-over files they use, so a second one started there cannot race
// the first over them. The lock is taken on the folder itself, so it creates no file, and the
// system lets it go when its holder ends however it ends.
#pragma once
#include <string>

namespace pc {

class FolderLock {
 public:
  enum class Result { taken, busy, failed };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Tries once, without waiting. `failed` leaves the reason in `error()`.
  Result take(const std::string& folder);
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace pc
