// The layout of tavrel.res, shared by the game's reader and the archive builder, so the two can
// never disagree on where a field lies or how a name is scrambled.
#pragma once
#include <cstddef>
#include <cstdint>

#include "formats/little_endian.h"

// The directory: 110 packed records of 21 bytes at the start of the file, the data after it.
constexpr int kArchiveEntries = 110;
constexpr int kArchiveNameSize = 13;  // an 8.3 name of up to 12 characters and its NUL, or 13 bytes without one
constexpr int kArchiveRecordSize = 21;
constexpr uint32_t kArchiveDirectorySize = kArchiveEntries * kArchiveRecordSize;  // 2310: where the data starts

// One directory record with its name unscrambled. The name is its bytes up to the first NUL,
// or all 13 when there is none.
struct ArchiveEntry {
  uint8_t name[kArchiveNameSize];
  uint32_t offset;  // absolute file offset of the entry's first byte
  uint32_t size;
};

// Every name byte is stored with an offset added: a fixed first value for byte 0, growing by a
// step that depends on the record's place in the directory, so equal names never look equal
// and a plain text dump of the file shows no names.
constexpr uint8_t kNameScrambleFirst = 0x6D;
constexpr uint8_t nameScrambleStep(int record) { return static_cast<uint8_t>(0x1F + 7 * record); }
constexpr uint8_t nameScrambleOffset(int record, int byte) {
  return static_cast<uint8_t>(kNameScrambleFirst + byte * nameScrambleStep(record));
}

// Record `record` of the directory as stored (21 bytes) to the entry it describes, and back.
inline ArchiveEntry decodeArchiveRecord(int record, const uint8_t* stored) {
  ArchiveEntry entry{};
  for (int i = 0; i < kArchiveNameSize; ++i)
    entry.name[i] = static_cast<uint8_t>(stored[i] - nameScrambleOffset(record, i));
  entry.offset = readLittle32(stored + kArchiveNameSize);
  entry.size = readLittle32(stored + kArchiveNameSize + 4);
  return entry;
}

inline void encodeArchiveRecord(int record, const ArchiveEntry& entry, uint8_t* stored) {
  for (int i = 0; i < kArchiveNameSize; ++i)
    stored[i] = static_cast<uint8_t>(entry.name[i] + nameScrambleOffset(record, i));
  writeLittle32(stored + kArchiveNameSize, entry.offset);
  writeLittle32(stored + kArchiveNameSize + 4, entry.size);
}

// The length of a stored name: up to its first NUL, or the whole field.
inline size_t archiveNameLength(const ArchiveEntry& entry) {
  size_t n = 0;
  while (n < kArchiveNameSize && entry.name[n] != 0) ++n;
  return n;
}
