/*
 * Reads and writes a stage's spawn script: a 32-bit count, then records of type, x and trigger,
 * each a little-endian 32-bit field. decodeStageScript loads no more records than the bytes hold
 * and reports in `warning` any count it adjusted or any x it clamped. encodeStageScript writes the
 * records back as given.
 */
#include "formats/stage_script.h"

#include <algorithm>

#include "formats/little_endian.h"

std::vector<SpawnRecord> decodeStageScript(const std::vector<uint8_t>& bytes, std::string& warning) {
  warning.clear();
  std::vector<SpawnRecord> records;
  // An entry too short for even the count is an empty script.
  if (bytes.size() < kScriptCountBytes) {
    // Only a non-empty entry warns, so an absent script reads as empty with no note.
    if (!bytes.empty()) warning = "too short for its record count; no records";
    return records;
  }
  // The count is signed, so FFFFFFFFh reads as −1, which clamps to 0 records and sets the warning.
  const int64_t stated = static_cast<int32_t>(readLittle32(bytes.data()));
  const int64_t room = static_cast<int64_t>((bytes.size() - kScriptCountBytes) / kScriptRecordBytes);
  const int64_t count = std::clamp<int64_t>(stated, 0, room);
  if (count != stated)
    warning = "states " + std::to_string(stated) + " records but holds " + std::to_string(room) + "; " +
              std::to_string(count) + " loaded";
  records.reserve(static_cast<size_t>(count));
  bool xClamped = false;
  for (int64_t i = 0; i < count; ++i) {
    const uint8_t* at = bytes.data() + kScriptCountBytes + i * kScriptRecordBytes;
    auto field = [at](int offset) { return static_cast<int32_t>(readLittle32(at + offset)); };
    SpawnRecord r{field(0), field(4), field(8)};
    const int32_t x = std::clamp(r.x, -kScriptMaxX, kScriptMaxX);
    xClamped = xClamped || x != r.x;
    r.x = x;
    records.push_back(r);
  }
  // The note about x goes after any count warning, joined by a semicolon.
  if (xClamped) warning += std::string(warning.empty() ? "" : "; ") + "x kept within ±32767";
  return records;
}

std::vector<uint8_t> encodeStageScript(const std::vector<SpawnRecord>& records) {
  std::vector<uint8_t> bytes;
  auto put = [&](int32_t v) {
    uint8_t field[4];
    writeLittle32(field, static_cast<uint32_t>(v));
    bytes.insert(bytes.end(), field, field + 4);
  };
  put(static_cast<int32_t>(records.size()));
  for (const SpawnRecord& r : records) {
    put(r.type);
    put(r.x);
    put(r.trigger);
  }
  return bytes;
}
