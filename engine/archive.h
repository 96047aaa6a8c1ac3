// The resource archive reader: tavrel.res stays open for the whole run, entries are found by
// name and each is read through a read position of its own, like a small file.
//
// Every call answers at once: a failed positioning or read is not tried again, reads never run
// past the end of their entry, and an index that names no entry (the -1 of a missing name)
// reads nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/archive_directory.h"
#include "pc/files.h"

// Reader state, one set per program.
extern std::unique_ptr<DosFile> archiveFile;
extern ArchiveEntry archiveDirectory[kArchiveEntries];  // names unscrambled
extern int64_t archivePositions[kArchiveEntries];       // absolute file offsets

// Opens the archive and reads its directory (readArchiveDirectory). False when the file is
// missing or the directory is refused; `archiveFailure` then says why, naming the file and the
// record, and the archive stays closed.
bool openArchive(const char* fileName);
const std::string& archiveFailure();
void closeArchive();

// The index of the first entry whose name equals `name` exactly (case counts), and the file
// positioned at its first byte; -1 when there is none. The entry's read position is kept.
int32_t openArchiveEntry(const char* name);

// Reads `count` items of `size` bytes at the entry's read position into `buffer`, never past
// the entry's end, and zeroes whatever part of the size × count bytes was not read. Returns the
// number of whole items read; the read position moves past the bytes read.
size_t readArchiveEntry(void* buffer, size_t size, size_t count, int32_t index);

// The next byte at the file's current position, for reading an entry byte by byte right after
// `openArchiveEntry`; -1 (and nothing moves) when that position lies outside the entry.
int32_t getArchiveByte(int32_t index);

// whence 0: from the entry's start, 1: from its read position, 2: from its end. The file itself
// is positioned by the next read. Any other whence changes nothing.
void seekArchiveEntry(int32_t index, int32_t offset, int32_t whence);

uint32_t archiveEntrySize(int32_t index);
// The whole entry `name` from its first byte; false when there is no such entry.
bool readWholeArchiveEntry(const char* name, std::vector<uint8_t>& bytes);
// 1 when the read position is at or past the entry's end. An index that names no entry has
// nothing to read, so it is at its end: no loop waits on it.
int32_t archiveEntryAtEnd(int32_t index);
