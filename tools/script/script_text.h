// Stage scripts as people write them: one record a line, "trigger type x", the type by name,
// '#' starting a comment. The build turns the text into a ".scr" entry; an entry turns back into
// text for reading.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/stage_script.h"
#include "formats/stage_vocabulary.h"

// Stage 2's rules beyond its vocabulary's bounds.
constexpr int32_t kLastMineLayerTrigger = 12400;
constexpr int32_t kFirstTurretTrigger = 12600;
constexpr int32_t kLeftmostX = -20;
constexpr int32_t kRightmostX = 340;

// Stage 6's rules beyond its vocabulary's bounds. The final boss moves only with the scroll: in
// the 7950 hold it stands at y 7917 − trigger, so between 7671 and 7890 it fights on the screen
// after the mid-boss's hold. A rising burst shooter placed at −20 leaves on its third frame.
// Types 4, 5, 10 and 11 keep to x 16 … 302, where the ground window shows them.
constexpr int32_t kFinalBossFirstTrigger = 7671;
constexpr int32_t kFinalBossLastTrigger = 7890;
constexpr int32_t kWindowLeftX = 16;
constexpr int32_t kWindowRightX = 302;

// What a stage's scripts may hold: its vocabulary (the names of its types, how far ahead of the
// view a record comes due, the triggers its loop brings due), and its own placement rules, for
// one record and for the whole script.
struct ScriptStage {
  const StageVocabulary& vocabulary;
  // Past the vocabulary's trigger bounds: "" or why the record may not stand.
  std::string (*placement)(const SpawnRecord&);
  // The whole script's rule, once every line has passed; "line N: why" for the line at fault
  // (lines[i] is the text line of records[i]) or a message of its own.
  std::string (*whole)(const std::vector<SpawnRecord>& records, const std::vector<int32_t>& lines);

  // Null when the type has no name in this stage.
  const VocabularyType* find(int32_t type) const { return vocabulary.find(type); }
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
