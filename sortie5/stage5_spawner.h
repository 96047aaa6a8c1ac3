// Stage 5's table of what each script type creates.
#pragma once
#include <cstdint>

#include "engine/stage_script.h"
#include "formats/stage5_vocabulary.h"

constexpr int32_t kStage5SpawnLead = kStage5Vocabulary.lead;
// Where a record's object appears: above the view, or below it for the burst shooter that
// rises (type 4).
constexpr int32_t kStage5SpawnY = -20;
constexpr int32_t kStage5RisingSpawnY = 220;

// Creates the record's object at its x and the y of its type; a type outside 0 … 12 creates
// nothing.
void spawnStage5Object(const SpawnRecord& record);
