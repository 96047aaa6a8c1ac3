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
// Null when the type has no name.
const ScriptType* findScriptType(int32_t type);

// The placement rules of stage 2.
constexpr int32_t kFirstTrigger = 8000;      // play starts there; earlier records spawn in the warp
constexpr int32_t kLastMineLayerTrigger = 12400;
constexpr int32_t kFirstTurretTrigger = 12600;
constexpr int32_t kLeftmostX = -20;
constexpr int32_t kRightmostX = 340;
constexpr int32_t kMineLayerType = 7;
constexpr int32_t kGroundTurretType = 39;

// The records of a script text, sorted by trigger (records with equal triggers keep their
// order). False, with "line N: why" for the first line that breaks a rule.
bool compileScriptText(const std::string& text, std::vector<SpawnRecord>& records, std::string& error);
// The text of records: one line each, in their order.
std::string decompileScript(const std::vector<SpawnRecord>& records);
// Enemies and their hit points per 500 lines of progress, and where each ground object stands
// on the map.
std::string scriptReport(const std::vector<SpawnRecord>& records);
