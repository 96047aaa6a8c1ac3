// The stage script: which object appears where and when. Each record names an object type, the
// world x it appears at and the scroll progress at which it comes due. The records are kept in
// trigger order; every program has its own table of what each type creates, so the script only
// walks the records and hands each one over.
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

struct StageScript {
  std::vector<SpawnRecord> records;
  int32_t count = 0;
  int32_t next = 0;

  // Loads the archive entry `name`. A missing entry leaves the script as it was (nothing
  // spawns: the stage still scrolls and the boss still comes); a damaged one loads what it
  // holds whole, with a warning on stderr that names the entry.
  void load(const char* name);
  // Hands every record that has come due at this progress to `create`, in record order, and
  // moves past it, also when its type creates nothing. Stops at the first record not yet due.
  // A record comes due `lead` lines ahead of the view (each program has its own), so its
  // object enters from above.
  template <class Create>
  void spawnDue(int32_t progress, int32_t lead, Create&& create) {
    while (next < count && records[static_cast<size_t>(next)].trigger <= progress + lead) {
      const SpawnRecord record = records[static_cast<size_t>(next)];
      ++next;
      create(record);
    }
  }
};

extern StageScript stageScript;
