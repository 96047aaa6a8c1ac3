// Stage 6's table of what each script type creates.
#pragma once
#include <cstdint>

#include "engine/stage_script.h"
#include "formats/stage6_vocabulary.h"

constexpr int32_t kStage6SpawnLead = kStage6Vocabulary.lead;

// The record type that makes the final boss.
constexpr int32_t kFinalBossRecord = stage6_type::kFinalBoss;

// Creates the record's object at (x, −20); the final boss (type 12) places itself. Type 9 and
// types outside 0 … 12 create nothing. A final boss that finds no slot is pending: the later
// records still come due, and retryPendingBoss makes it.
void spawnStage6Object(const SpawnRecord& record);

// Every frame after the script's records: a pending final boss tried again, until one is made.
void retryPendingBoss();
// Whether a final boss waits for a slot.
bool bossPending();
// No boss pending, as at program start.
void resetStage6Spawner();
