// reslist: lists the directory of a resource archive, read by the game's own directory reader.
//
//   reslist [<archive>]        (default: tavrel.res in the current folder)
//
// One line a record: index, name, offset and size, or "unused". A file the reader refuses is
// reported and ends the listing with status 1.
#include <cstdio>
#include <memory>
#include <string>

#include "formats/archive_directory.h"
#include "pc/files.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: reslist [<archive>]\n");
    return 2;
  }
  const char* file = argc == 2 ? argv[1] : "tavrel.res";
  const std::unique_ptr<DosFile> archive = DosFile::openForReading(file);
  if (!archive) {
    std::fprintf(stderr, "reslist: %s cannot be opened\n", file);
    return 1;
  }
  uint8_t head[kArchiveDirectorySize];
  const size_t got = archive->size() < kArchiveDirectorySize ? 0 : archive->read(head, sizeof head);
  ArchiveEntry directory[kArchiveEntries];
  std::string why;
  if (!readArchiveDirectory(std::span(head, got), archive->size(), file, directory, why)) {
    std::fprintf(stderr, "reslist: %s\n", why.c_str());
    return 1;
  }
  for (int i = 0; i < kArchiveEntries; ++i) {
    const ArchiveEntry& entry = directory[i];
    if (archiveNameLength(entry) == 0) {
      std::printf("%3d  unused\n", i);
    } else {
      std::printf("%3d  %-13s  %10u  %10u\n", i, printableArchiveName(entry).c_str(), entry.offset, entry.size);
    }
  }
  return 0;
}
