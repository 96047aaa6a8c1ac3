// The stage script: the records of the stage's entry (formats/stage_script.h) walked as the
// stage scrolls. Every program has its own table of what each type creates, so the script only
// walks the records and hands each one over.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/stage_script.h"

struct StageScript {
  std::vector<SpawnRecord> records;
  int32_t count = 0;
  int32_t next = 0;

  // Loads the archive entry `name`. A missing entry leaves the script as it was (nothing
  // spawns: the stage still scrolls and the boss still comes); a damaged one loads what it
  // holds whole, with a warning on stderr that names the entry.
  void load(const char* name);
  // The same for a script the stage needs: false, loading nothing, with `why` naming the entry
  // and the archive, when the entry is missing or too short for its record count.
  bool loadRequired(const char* name, const char* archive, std::string& why);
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
