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
