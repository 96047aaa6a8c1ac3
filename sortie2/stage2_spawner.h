// Stage 2's table of what each script type creates.
#pragma once
#include <cstdint>

#include "engine/stage_script.h"
#include "formats/stage2_vocabulary.h"

constexpr int32_t kStage2SpawnLead = kStage2Vocabulary.lead;

// Creates the record's object at (x, −20), a ground structure (types 13 … 38) at (x, −40);
// types that create nothing (6, 11, 12, anything outside 0 … 39) are passed over.
void spawnStage2Object(const SpawnRecord& record);
