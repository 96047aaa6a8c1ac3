/*
 * Keeps one open DosFile, the directory read when it opens and an absolute read position for each
 * entry. readArchiveEntry seeks to the entry's own position before every read, so several entries
 * can be read in turn. getArchiveByte instead reads wherever the file stands. openArchive must
 * succeed first; every failure goes through fail, which closes the file, so validIndex turns later
 * calls away.
 */
#include "engine/archive.h"

#include <cerrno>
#include <cstring>

#include "pc/file_messages.h"

std::unique_ptr<DosFile> archiveFile;
ArchiveEntry archiveDirectory[kArchiveEntries];
int64_t archivePositions[kArchiveEntries];

namespace {

std::string failure;

bool validIndex(int32_t index) { return archiveFile && index >= 0 && index < kArchiveEntries; }

int64_t entryEnd(int32_t index) { return int64_t{archiveDirectory[index].offset} + archiveDirectory[index].size; }

// Keeps the message and closes the file, so a refused archive is left closed.
bool fail(std::string why) {
  failure = std::move(why);
  archiveFile.reset();
  return false;
}

}  // namespace

bool openArchive(const char* fileName) {
  closeArchive();
  failure.clear();
  archiveFile = DosFile::openForReading(fileName);
  if (!archiveFile) return fail(pc::fileMessage(fileName, "opened", errno));
  uint8_t directory[kArchiveDirectorySize];
  const int64_t size = archiveFile->size();
  // A file shorter than the directory passes an empty span, letting readArchiveDirectory refuse it
  // with its own message.
  const size_t got = size < kArchiveDirectorySize ? 0 : archiveFile->read(directory, sizeof directory);
  std::string why;
  if (!readArchiveDirectory(std::span(directory, got), size, fileName, archiveDirectory, why)) return fail(why);
  // Each read position starts at its entry's first byte.
  for (int i = 0; i < kArchiveEntries; ++i) archivePositions[i] = archiveDirectory[i].offset;
  return true;
}

const std::string& archiveFailure() { return failure; }

void closeArchive() { archiveFile.reset(); }

int32_t openArchiveEntry(const char* name) {
  if (!archiveFile) return -1;
  const int32_t index = findArchiveEntry(archiveDirectory, name);
  if (index >= 0) archiveFile->seek(archiveDirectory[index].offset);
  return index;
}

size_t readArchiveEntry(void* buffer, size_t size, size_t count, int32_t index) {
  if (size == 0 || count == 0) return 0;
  // The overflow guard returns 0 before the buffer is touched.
  if (count > SIZE_MAX / size) return 0;  // no buffer is that large
  const size_t wanted = size * count;
  size_t got = 0;
  if (validIndex(index)) {
    const int64_t position = archivePositions[index];
    const int64_t end = entryEnd(index);
    // Example: offset 1000, size 10, position 1008, 4 items of 1 byte: left is 2, two bytes are
    // read, two are zeroed and 2 is returned. A position outside the entry reads nothing and
    // zeroes all of it.
    if (position >= archiveDirectory[index].offset && position < end) {
      const size_t left = static_cast<size_t>(end - position);
      if (archiveFile->seek(position)) got = archiveFile->read(buffer, wanted < left ? wanted : left);
      // A failed seek leaves got at 0 and the position where it was.
      archivePositions[index] = position + static_cast<int64_t>(got);
    }
  }
  std::memset(static_cast<uint8_t*>(buffer) + got, 0, wanted - got);
  return got / size;
}

int32_t getArchiveByte(int32_t index) {
  if (!validIndex(index)) return -1;
  const int64_t at = archiveFile->position();
  // Goes by the file's own position, so it follows an entry only while nothing else has moved the
  // file.
  if (at < archiveDirectory[index].offset || at >= entryEnd(index)) return -1;
  uint8_t byte = 0;
  if (archiveFile->read(&byte, 1) != 1) return -1;
  ++archivePositions[index];
  return byte;
}

void seekArchiveEntry(int32_t index, int32_t offset, int32_t whence) {
  if (!validIndex(index)) return;
  switch (whence) {
    case 0:
      // Nothing is clamped here; readArchiveEntry refuses a position outside the entry.
      archivePositions[index] = int64_t{archiveDirectory[index].offset} + offset;
      break;
    case 1:
      archivePositions[index] += offset;
      break;
    case 2:
      archivePositions[index] = entryEnd(index) + offset;
      break;
    default:
      break;
  }
}

uint32_t archiveEntrySize(int32_t index) { return validIndex(index) ? archiveDirectory[index].size : 0; }

bool readWholeArchiveEntry(const char* name, std::vector<uint8_t>& bytes) {
  const int32_t entry = openArchiveEntry(name);
  if (entry < 0) return false;
  bytes.resize(archiveEntrySize(entry));
  seekArchiveEntry(entry, 0, 0);
  // A short read leaves zeros at the end, and the call still returns true.
  readArchiveEntry(bytes.data(), 1, bytes.size(), entry);
  return true;
}

int32_t archiveEntryAtEnd(int32_t index) {
  if (!validIndex(index)) return 1;
  // A position before the entry's start does not count as at its end.
  return archivePositions[index] >= entryEnd(index) ? 1 : 0;
}
