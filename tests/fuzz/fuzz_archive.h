// For the fuzz targets of readers that take their bytes from the archive: an archive holding
// the given entries, opened from memory (no file on the disk, so a long run wears nothing).
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "pc/machine.h"
#include "tools/archive/archive_builder.h"

// Opens an archive of `entries` on the stand-in PC, booted once a process; false when the
// builder refuses them (the target then skips the input).
inline bool openFuzzArchive(const std::vector<ArchiveInput>& entries) {
  static const bool booted = [] {
    pc::resetForTest();
    return true;
  }();
  (void)booted;
  closeArchive();
  std::vector<uint8_t> archive;
  std::string why;
  if (!buildArchive(entries, archive, why)) return false;
  const int fd = ::memfd_create("fuzz.res", MFD_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::write(fd, archive.data(), archive.size()) == static_cast<ssize_t>(archive.size());
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const bool opened = written && openArchive(path.c_str());
  ::close(fd);  // the archive holds its own descriptor
  return opened;
}
