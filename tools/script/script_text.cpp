/*
 * Compiles script text into spawn records for one stage and turns records back into text. Each
 * "trigger type x" line is parsed and checked against the vocabulary's trigger bounds and the
 * stage's placement rule. The stage's rule for the whole script then runs on the records in text
 * order, with their line numbers, before they are stably sorted by trigger. ScriptStage ties a
 * vocabulary to those two rule functions, and scriptStage hands out one fixed instance per stage.
 * The report groups enemies by 500-line progress bands and gives the main-map line each ground
 * object appears on.
 */
#include "tools/script/script_text.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "formats/attract_vocabulary.h"
#include "formats/stage2_vocabulary.h"
#include "formats/stage5_vocabulary.h"
#include "formats/stage6_vocabulary.h"
#include "tools/files/text_words.h"

namespace {

// Leaves `type` untouched when the word names no type in this stage.
bool typeByName(const ScriptStage& stage, const std::string& word, int32_t& type) {
  const VocabularyType* t = stage.vocabulary.find(std::string_view(word));
  if (t != nullptr) type = t->type;
  return t != nullptr;
}

// The vocabulary's bounds: "" or why the trigger is never brought due as the script means.
std::string triggerError(const SpawnRecord& r, const StageVocabulary& vocabulary) {
  // Each bound carries its own reason text, which is added to the message.
  if (r.trigger < vocabulary.first.trigger)
    return "trigger " + std::to_string(r.trigger) + " lies below " + std::to_string(vocabulary.first.trigger) + ": " +
           vocabulary.first.why;
  if (r.trigger > vocabulary.last.trigger)
    return "trigger " + std::to_string(r.trigger) + " lies above " + std::to_string(vocabulary.last.trigger) + ": " +
           vocabulary.last.why;
  return {};
}

std::string xError(const SpawnRecord& r, int32_t left, int32_t right) {
  // Both ends are inclusive: with −20 … 340, x −20 and x 340 both pass.
  if (r.x >= left && r.x <= right) return {};
  return "x " + std::to_string(r.x) + " lies outside " + std::to_string(left) + " … " + std::to_string(right);
}

std::string stage2Placement(const SpawnRecord& r) {
  // The x range is checked before the timing rules, so a record that breaks both reports its x.
  if (const std::string why = xError(r, kLeftmostX, kRightmostX); !why.empty()) return why;
  if (r.type == stage2_type::kMineLayer && r.trigger > kLastMineLayerTrigger)
    return "a mine layer may only come up to trigger " + std::to_string(kLastMineLayerTrigger);
  if (r.type == stage2_type::kGroundTurret && r.trigger < kFirstTurretTrigger)
    return "a ground turret may only come from trigger " + std::to_string(kFirstTurretTrigger);
  return {};
}

std::string stage1Placement(const SpawnRecord& r) { return xError(r, kLeftmostX, kRightmostX); }

std::string stage6Placement(const SpawnRecord& r) {
  using namespace stage6_type;
  // Rejected at any x and trigger, pointing the writer to the other type.
  if (r.type == kRisingBurstShooter)
    return "a rising burst shooter placed at the top leaves on its third frame; use burst-shooter";
  // These four types must stay within 16 … 302 instead of the full −20 … 340.
  const bool windowed =
      r.type == kSpreadShooter || r.type == kSixPointTurret || r.type == kTrackingTurret || r.type == kSixPointBunker;
  if (const std::string why = windowed ? xError(r, kWindowLeftX, kWindowRightX) : xError(r, kLeftmostX, kRightmostX);
      !why.empty())
    return why + (windowed ? ", the columns the ground window shows" : "");
  // Inclusive range: triggers 7671 and 7890 both pass.
  if (r.type == kFinalBoss && (r.trigger < kFinalBossFirstTrigger || r.trigger > kFinalBossLastTrigger))
    return "the final boss's trigger must lie within " + std::to_string(kFinalBossFirstTrigger) + " … " +
           std::to_string(kFinalBossLastTrigger) + ", so that it fights on the screen in the 7950 hold";
  return {};
}

std::string stage5Placement(const SpawnRecord& r) { return xError(r, kLeftmostX, kRightmostX); }

// Whole-script rule for stages 1, 2 and 5: no check at all.
std::string anyScript(const std::vector<SpawnRecord>&, const std::vector<int32_t>&) { return {}; }

// `lines` runs in step with `records`, so `lines[i]` is the text line of the second boss. The
// count stops there, and a script with no boss fails too.
std::string oneFinalBoss(const std::vector<SpawnRecord>& records, const std::vector<int32_t>& lines) {
  int32_t bosses = 0;
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].type == stage6_type::kFinalBoss && ++bosses == 2)
      return "line " + std::to_string(lines[i]) + ": a second final boss; the stage has exactly one";
  if (bosses == 0) return "the script has no final boss; the stage would hold at 7950 for good";
  return {};
}

// A structure appears 40 pixels above the view, everything else 20.
constexpr int32_t kAppearAbove = 20;
// Used only by groundMapLine.
constexpr int32_t kStructureAppearsAbove = 40;
// The view's top row shows map line progress + 7, counted up from the map's bottom line.
constexpr int32_t kTopRowLine = 7;

}  // namespace

// Built once, on the first call, and shared by every caller for the rest of the run.
const ScriptStage* scriptStage(int32_t number) {
  static const ScriptStage stage2{kStage2Vocabulary, stage2Placement, anyScript};
  static const ScriptStage stage5{kStage5Vocabulary, stage5Placement, anyScript};
  static const ScriptStage stage6{kStage6Vocabulary, stage6Placement, oneFinalBoss};
  static const ScriptStage stage1{kAttractVocabulary, stage1Placement, anyScript};
  switch (number) {
    case 1:
      return &stage1;
    case 2:
      return &stage2;
    case 5:
      return &stage5;
    case 6:
      return &stage6;
    default:
      return nullptr;
  }
}

bool compileScriptText(const std::string& text, const ScriptStage& stage, std::vector<SpawnRecord>& records,
                       std::string& error) {
  // Cleared at the start and again on every failure, so a caller never sees a partial result.
  records.clear();
  std::vector<int32_t> lines;
  // The callback returns "" to accept a line or a reason to reject it. The fault it produces
  // carries the line number and that reason.
  const LineFault fault = readTextLines(text, [&](int32_t number, TextWords& words) -> std::string {
    SpawnRecord r{};
    std::string name;
    if (!words.number(r.trigger)) return "expected \"trigger type x\"; the trigger is not a number";
    // A numeric type skips the name lookup but is still held to the trigger bounds and the
    // placement rule.
    if (words.numberFollows()) {
      if (!words.number(r.type)) return "the type is not a number";
    } else if (!words.next(name) || !typeByName(stage, name, r.type)) {
      // When no word follows the trigger, `name` is still empty and the message quotes "".
      return "unknown type \"" + name + "\"";
    }
    if (!words.number(r.x)) return "the x is missing or not a number";
    if (!words.done()) return "more than \"trigger type x\" on the line";
    // Vocabulary bounds come first, then the stage's own placement rule.
    if (std::string why = triggerError(r, stage.vocabulary); !why.empty()) return why;
    if (std::string why = stage.placement(r); !why.empty()) return why;
    records.push_back(r);
    lines.push_back(number);
    return {};
  });
  if (fault) {
    error = "line " + std::to_string(fault.number) + ": " + fault.why;
    records.clear();
    return false;
  }
  // Runs before sorting, so `lines` still matches `records` index by index.
  if (const std::string why = stage.whole(records, lines); !why.empty()) {
    error = why;
    records.clear();
    return false;
  }
  // Stable, so records with equal triggers keep their text order.
  std::stable_sort(records.begin(), records.end(),
                   [](const SpawnRecord& a, const SpawnRecord& b) { return a.trigger < b.trigger; });
  return true;
}

bool compileScriptText(const std::string& text, std::vector<SpawnRecord>& records, std::string& error) {
  return compileScriptText(text, *scriptStage(2), records, error);
}

std::string decompileScript(const std::vector<SpawnRecord>& records, const ScriptStage& stage) {
  std::ostringstream out;
  out << "# trigger  type  x\n";
  for (const SpawnRecord& r : records) {
    // A type with no name is written as its number, which compileScriptText reads back as a
    // numeric type.
    const VocabularyType* t = stage.find(r.type);
    out << r.trigger << ' ' << (t ? t->name : std::to_string(r.type)) << ' ' << r.x << '\n';
  }
  return out.str();
}

std::string decompileScript(const std::vector<SpawnRecord>& records) {
  return decompileScript(records, *scriptStage(2));
}

bool makesGroundObject(const SpawnRecord& record, const ScriptStage& stage) {
  const VocabularyType* t = stage.find(record.type);
  // Any kind other than air counts as ground; an unknown type gives false.
  return t && t->kind != TypeKind::air;
}

int32_t groundMapLine(const SpawnRecord& record, const ScriptStage& stage) {
  const VocabularyType* t = stage.find(record.type);
  if (!t) return -1;
  // A record comes due `lead` lines ahead, at progress trigger − lead, and appears above the
  // view's top row.
  return record.trigger - stage.vocabulary.lead + kTopRowLine +
         (t->kind == TypeKind::structure ? kStructureAppearsAbove : kAppearAbove);
}

std::string scriptReport(const std::vector<SpawnRecord>& records, const ScriptStage& stage) {
  struct Band {
    int32_t enemies = 0;
    int64_t hitPoints = 0;
  };
  std::map<int32_t, Band> bands;
  std::ostringstream grounds;
  for (const SpawnRecord& r : records) {
    const VocabularyType* t = stage.find(r.type);
    const bool ground = t && t->kind != TypeKind::air;
    // Skips unknown types, and air types with no hit points. A ground object with no hit points is
    // still listed, though it adds nothing to a band.
    if (!t || (t->hitPoints == 0 && !ground)) continue;
    if (t->hitPoints > 0) {
      // Band key is the trigger rounded down to a multiple of 500: trigger 1234 lands in band
      // 1000, shown as 1000-1499.
      Band& band = bands[r.trigger / 500 * 500];
      ++band.enemies;
      band.hitPoints += t->hitPoints;
    }
    if (ground) grounds << "  " << t->name << " at x " << r.x << ": map line " << groundMapLine(r, stage) << '\n';
  }
  std::ostringstream out;
  out << "progress     enemies  hit points\n";
  // std::map keeps the bands in ascending order of progress.
  for (const auto& [from, band] : bands)
    out << from << '-' << from + 499 << "   " << band.enemies << "  " << band.hitPoints << '\n';
  // The ground section is printed only when at least one ground object was found.
  if (!grounds.str().empty())
    out << "ground objects (map lines counted up from the map's bottom line):\n" << grounds.str();
  return out.str();
}

std::string scriptReport(const std::vector<SpawnRecord>& records) { return scriptReport(records, *scriptStage(2)); }
