// reslist: lists the directory of a resource archive through the game's own reader.
//
//   reslist [<archive>]        (default: tavrel.res in the current folder)
//
// One line a record: index, name, offset and size, or "unused". A file the reader refuses is
// reported and ends the listing with status 1.
#include <cstdio>
#include <string>

#include "engine/archive.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: reslist [<archive>]\n");
    return 2;
  }
  const char* file = argc == 2 ? argv[1] : "tavrel.res";
  if (!openArchive(file)) {
    std::fprintf(stderr, "reslist: %s\n", archiveFailure().c_str());
    return 1;
  }
  for (int i = 0; i < kArchiveEntries; ++i) {
    const ArchiveEntry& entry = archiveDirectory[i];
    if (archiveNameLength(entry) == 0) {
      std::printf("%3d  unused\n", i);
    } else {
      std::printf("%3d  %-13s  %10u  %10u\n", i, printableArchiveName(entry).c_str(), entry.offset, entry.size);
    }
  }
  closeArchive();
  return 0;
}
