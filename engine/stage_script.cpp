/*
 * Reads a stage script from the archive into the script's records. loadRequired only checks that
 * the entry exists and is as long as the record-count field, then hands over to load, which
 * decodes and prints any warning the decoder gives.
 */
#include "engine/stage_script.h"

#include <cstdio>
#include <string>

#include "engine/archive.h"

StageScript stageScript;

void StageScript::load(const char* name) {
  std::vector<uint8_t> bytes;
  if (!readWholeArchiveEntry(name, bytes)) return;
  std::string warning;
  records = decodeStageScript(bytes, warning);
  count = static_cast<int32_t>(records.size());
  if (!warning.empty()) std::fprintf(stderr, "Stage script %s: %s\n", name, warning.c_str());
}

bool StageScript::loadRequired(const char* name, const char* archive, std::string& why) {
  const int32_t entry = openArchiveEntry(name);
  const uint32_t size = entry < 0 ? 0 : archiveEntrySize(entry);
  // A damaged body past the count field still passes here, and load then reports it.
  if (entry >= 0 && size >= static_cast<uint32_t>(kScriptCountBytes)) {
    load(name);
    return true;
  }
  why = std::string("The stage script ") + name;
  if (entry < 0)
    why += std::string(" is missing from ") + archive;
  else
    why += " holds " + std::to_string(size) + " bytes in " + archive + ", too few for its record count";
  return false;
}
