// One game per folder: the launcher and the setup program each hold an advisory lock on the
// folder whose pelk.cfg and hand-over files they use, so a second one started there cannot race
// the first over them. The lock is taken on the folder itself, so it creates no file, and the
// system lets it go when its last holder ends however it ends. The launcher shares it with the
// programs it runs: a stage program that outlives a killed launcher still holds the folder.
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
  // The programs this process starts from now on hold the lock too, until the last of them and
  // this process have ended.
  void shareWithPrograms();

 private:
  int fd_ = -1;
  int error_ = 0;
};

// For a program the launcher started: the folder it inherited (and its lock) stays with this
// program alone, never passed on to a process a library starts, which could outlive the game and
// keep the folder locked. Marks every inherited descriptor but the standard three close-on-exec.
void keepInheritedFilesToThisProgram();

// Removes what saves killed part way left in `folder` (removeStaleTemporaries) and names each
// on stderr after "<program>: ". For a program that holds the folder's lock.
void tidyLockedFolder(const std::string& program, const std::string& folder);
// The same for a program that holds no lock: only while nobody else holds the folder, which it
// takes for the while. A program the launcher started finds the launcher's lock, and the
// launcher tidied the folder as it started.
void tidyFolderIfFree(const std::string& program, const std::string& folder);

}  // namespace pc
