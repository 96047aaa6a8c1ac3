// The stage script's entries: which object appears where and when. Each record names an object
// type, the world x it appears at and the scroll progress at which it comes due, kept in trigger
// order. The game's loader and the build tool that makes the entries share this codec.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SpawnRecord {
  int32_t type;
  int32_t x;
  int32_t trigger;

  bool operator==(const SpawnRecord&) const = default;
};

// An entry holds a count, then that many records of three little-endian int32.
constexpr int32_t kScriptCountBytes = 4;
constexpr int32_t kScriptRecordBytes = 12;
// No spawn position may overflow: whatever lies outside the playfield dies in its first update.
constexpr int32_t kScriptMaxX = 32767;

// The records of an entry's bytes. An entry too short for its count keeps only its whole
// records, and x is kept within ±kScriptMaxX; `warning` then says what was cut (empty when
// nothing was). Used by the loader and by the build tool that makes the entries.
std::vector<SpawnRecord> decodeStageScript(const std::vector<uint8_t>& bytes, std::string& warning);
std::vector<uint8_t> encodeStageScript(const std::vector<SpawnRecord>& records);
