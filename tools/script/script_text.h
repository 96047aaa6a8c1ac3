// Stage scripts as people write them: one record a line, "trigger type x", the type by name,
// '#' starting a comment. The build turns the text into a ".scr" entry; an entry turns back into
// text for reading.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/stage_script.h"

// What a type is called in the text, what it puts on the stage and how hard it is.
struct ScriptType {
  int32_t type;
  std::string name;
  int32_t hitPoints;  // 0: nothing to shoot
  bool ground;        // rides the map; its place on the map is worth printing
  bool structure;     // appears at y −40 instead of −20
};

// Every type stage 2 knows by name, in type order. A type without a name is written as its
// number (it creates nothing).
const std::vector<ScriptType>& stage2ScriptTypes();
// Null when the type has no name in stage 2.
const ScriptType* findScriptType(int32_t type);

// The placement rules of stage 2.
constexpr int32_t kFirstTrigger = 8000;  // play starts there; earlier records spawn in the warp
constexpr int32_t kLastMineLayerTrigger = 12400;
constexpr int32_t kFirstTurretTrigger = 12600;
constexpr int32_t kLeftmostX = -20;
constexpr int32_t kRightmostX = 340;
constexpr int32_t kMineLayerType = 7;
constexpr int32_t kGroundTurretType = 39;

// The placement rules of stage 6. Its loop starts at progress 281 and a record comes due 20
// lines ahead, so a trigger below 303 would spawn with all the others in the loop's first frame;
// progress stops at 7950, so a trigger above 7970 never comes due. The final boss moves only with
// the scroll: in the 7950 hold it stands at y 7917 − trigger, so between 7671 and 7890 it fights
// on the screen after the mid-boss's hold. A rising burst shooter (type 7) placed at −20 leaves on
// its third frame. Types 4, 5, 10 and 11 keep to x 16 … 302, where the ground window shows them.
constexpr int32_t kStage6FirstTrigger = 303;
constexpr int32_t kStage6LastTrigger = 7970;
constexpr int32_t kFinalBossType = 12;
constexpr int32_t kFinalBossFirstTrigger = 7671;
constexpr int32_t kFinalBossLastTrigger = 7890;
constexpr int32_t kRisingBurstShooterType = 7;
constexpr int32_t kWindowLeftX = 16;
constexpr int32_t kWindowRightX = 302;

// The placement rules of stage 5. Its loop starts at progress 362 and a record comes due 20
// lines ahead, so every trigger up to 382 would spawn in the loop's first frame; from 7500 the
// map stands still, so a trigger above 7520 never comes due.
constexpr int32_t kStage5FirstTrigger = 383;
constexpr int32_t kStage5LastTrigger = 7520;

// The placement rules of the title's attract stage (stage 1). The spawner first runs at progress
// 201 and a record comes due 20 lines ahead, so every trigger up to 221 spawns in the first frame;
// a script starts above that.
constexpr int32_t kStage1FirstTrigger = 222;

// What a stage's scripts may hold: the names of its types, how far ahead of the view a record
// comes due, and its placement rules, for one record and for the whole script.
struct ScriptStage {
  int32_t number;
  const std::vector<ScriptType>& types;
  int32_t lead;
  std::string (*placement)(const SpawnRecord&);
  // The whole script's rule, once every line has passed; "line N: why" for the line at fault
  // (lines[i] is the text line of records[i]) or a message of its own.
  std::string (*whole)(const std::vector<SpawnRecord>& records, const std::vector<int32_t>& lines);

  // Null when the type has no name in this stage.
  const ScriptType* find(int32_t type) const;
};
// The stage 1 (the title's attract stage), 2, 5 or 6 scripts; null for another number.
const ScriptStage* scriptStage(int32_t number);

// The records of a script text, sorted by trigger (records with equal triggers keep their
// order). False, with "line N: why" for the first line that breaks a rule.
bool compileScriptText(const std::string& text, const ScriptStage& stage, std::vector<SpawnRecord>& records,
                       std::string& error);
bool compileScriptText(const std::string& text, std::vector<SpawnRecord>& records, std::string& error);
// The text of records: one line each, in their order.
std::string decompileScript(const std::vector<SpawnRecord>& records, const ScriptStage& stage);
std::string decompileScript(const std::vector<SpawnRecord>& records);
// The main-map line, counted up from the map's bottom line, under the object a record makes when
// it appears (where a ground object stands); −1 for a type the stage has no name for.
int32_t groundMapLine(const SpawnRecord& record, const ScriptStage& stage);
// Whether the record makes a ground object, which rides the map.
bool makesGroundObject(const SpawnRecord& record, const ScriptStage& stage);
// Enemies and their hit points per 500 lines of progress, and the main-map line each ground
// object stands on when it appears.
std::string scriptReport(const std::vector<SpawnRecord>& records, const ScriptStage& stage);
std::string scriptReport(const std::vector<SpawnRecord>& records);
