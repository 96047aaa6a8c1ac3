/*
 * Checks and decodes the archive's fixed directory, finds entries by exact name and renders record
 * names for messages. readArchiveDirectory decodes the records in order and stops at the first
 * whose data lies out of range. findArchiveEntry and printableArchiveName both go by
 * archiveNameLength, so a name ends at its first NUL or after all 13 bytes.
 */
#include "formats/archive_directory.h"

#include <cstring>

bool readArchiveDirectory(std::span<const uint8_t> head, int64_t fileSize, std::string_view fileName,
                          std::span<ArchiveEntry, kArchiveEntries> directory, std::string& why) {
  const std::string file(fileName);
  // The file size is tested before the bytes read, so a file shorter than its directory gets the
  // size message, not the read one.
  if (fileSize < kArchiveDirectorySize) {
    why = file + " is " + std::to_string(fileSize) + " bytes long, too short for its " +
          std::to_string(kArchiveDirectorySize) + "-byte directory";
    return false;
  }
  if (head.size() < kArchiveDirectorySize) {
    why = file + ": the directory cannot be read";
    return false;
  }
  for (int i = 0; i < kArchiveEntries; ++i) {
    const ArchiveEntry entry = decodeArchiveRecord(i, head.data() + i * kArchiveRecordSize);
    // Data inside the directory or past the end would be read as another entry's, or not at all.
    const int64_t end = int64_t{entry.offset} + entry.size;
    // The sum is done in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits
    // and pass the end test.
    if (entry.offset < kArchiveDirectorySize || end > fileSize) {
      why = file + ": record " + std::to_string(i) + " (\"" + printableArchiveName(entry) +
            "\") lies outside the data: offset " + std::to_string(entry.offset) + ", size " +
            std::to_string(entry.size) + ", file " + std::to_string(fileSize) + " bytes";
      return false;
    }
    directory[static_cast<size_t>(i)] = entry;
  }
  return true;
}

int32_t findArchiveEntry(std::span<const ArchiveEntry, kArchiveEntries> directory, std::string_view name) {
  if (name.empty() || name.size() > kArchiveNameSize) return -1;
  for (int32_t i = 0; i < kArchiveEntries; ++i) {
    const ArchiveEntry& entry = directory[static_cast<size_t>(i)];
    // Lengths are compared before bytes, so "A" cannot match a record named "AB".
    if (archiveNameLength(entry) == name.size() && std::memcmp(entry.name, name.data(), name.size()) == 0) return i;
  }
  return -1;
}

std::string printableArchiveName(const ArchiveEntry& entry) {
  std::string name;
  for (size_t i = 0; i < archiveNameLength(entry); ++i) {
    const uint8_t c = entry.name[i];
    if (c >= 0x20 && c < 0x7F) {
      name += static_cast<char>(c);
    } else {
      static const char* const kHex = "0123456789abcdef";
      // Example: byte 0xE9 is shown as \xe9, in lower-case hex.
      name += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
    }
  }
  return name;
}
