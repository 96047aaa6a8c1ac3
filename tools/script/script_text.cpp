#include "tools/script/script_text.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "tools/files/text_words.h"

const std::vector<ScriptType>& stage2ScriptTypes() {
  static const std::vector<ScriptType> types = [] {
    std::vector<ScriptType> t = {
        {0, "diver", 30, false, false},       {1, "centering-diver", 30, false, false},
        {2, "scenery", 0, false, false},      {3, "surging-diver", 50, false, false},
        {4, "gunship", 500, false, false},    {5, "pod-launcher", 20, false, false},
        {7, "mine-layer", 300, false, false}, {8, "carrier", 1000, false, false},
        {9, "gunner", 50, false, false},      {10, "ground-vehicle", 200, true, false},
    };
    // Types 13-38: the ground structures, variants 2-27.
    for (int32_t type = 13; type <= 38; ++type)
      t.push_back({type, "structure-" + std::to_string(type - 11), 700, true, true});
    t.push_back({kGroundTurretType, "ground-turret", 150, true, false});
    return t;
  }();
  return types;
}

const ScriptType* findScriptType(int32_t type) { return scriptStage(2)->find(type); }

const ScriptType* ScriptStage::find(int32_t type) const {
  for (const ScriptType& t : types)
    if (t.type == type) return &t;
  return nullptr;
}

namespace {

const std::vector<ScriptType>& stage6ScriptTypes() {
  static const std::vector<ScriptType> types = {
      {0, "aimed-shooter", 10, false, false},     {1, "sliding-gunner", 100, false, false},
      {2, "pod-craft", 300, false, false},        {3, "homing-flyer", 50, false, false},
      {4, "spread-shooter", 150, false, false},   {5, "six-point-turret", 100, true, false},
      {6, "burst-shooter", 30, false, false},     {7, "rising-burst-shooter", 30, false, false},
      {8, "gunship", 500, false, false},          {10, "tracking-turret", 100, true, false},
      {11, "six-point-bunker", 100, true, false}, {12, "final-boss", 40000, false, false},
  };
  return types;
}

const std::vector<ScriptType>& stage5ScriptTypes() {
  static const std::vector<ScriptType> types = {
      {0, "gunner", 100, false, false},
      {1, "side-sweeper", 100, false, false},
      {2, "swoop-fighter", 100, false, false},
      {3, "burst-shooter", 30, false, false},
      {4, "rising-burst-shooter", 30, false, false},
      {5, "tracking-diver", 30, false, false},
      {6, "six-point-turret", 100, true, false},
      {7, "tracking-turret", 100, true, false},
      {8, "ground-turret", 150, true, false},
      {9, "ground-turret-1", 150, true, false},
      {10, "ground-turret-2", 150, true, false},
      {11, "ground-turret-3", 150, true, false},
      {12, "gunship", 500, false, false},
  };
  return types;
}

const std::vector<ScriptType>& stage1ScriptTypes() {
  static const std::vector<ScriptType> types = {
      {0, "accelerating-diver", 100, false, false},
      {2, "sliding-gunner", 100, false, false},
      {3, "aimed-shooter", 10, false, false},
      {4, "gunship", 500, false, false},
      {5, "tracking-diver", 30, false, false},
      {6, "target-a", 100, true, false},
      {7, "opening-target", 100, true, false},
      {8, "turret-0", 150, true, false},
      {9, "turret-1", 150, true, false},
      {10, "turret-2", 150, true, false},
      {11, "turret-3", 150, true, false},
      {12, "target-b", 100, true, false},
      {13, "hatch-a", 0, true, false},
      {14, "hatch-b", 0, true, false},
      {15, "small-target", 20, true, false},
  };
  return types;
}

bool typeByName(const ScriptStage& stage, const std::string& word, int32_t& type) {
  for (const ScriptType& t : stage.types)
    if (t.name == word) {
      type = t.type;
      return true;
    }
  return false;
}

std::string xError(const SpawnRecord& r, int32_t left, int32_t right) {
  if (r.x >= left && r.x <= right) return {};
  return "x " + std::to_string(r.x) + " lies outside " + std::to_string(left) + " … " + std::to_string(right);
}

std::string stage2Placement(const SpawnRecord& r) {
  if (r.trigger < kFirstTrigger)
    return "trigger " + std::to_string(r.trigger) + " lies before play starts at " + std::to_string(kFirstTrigger);
  if (const std::string why = xError(r, kLeftmostX, kRightmostX); !why.empty()) return why;
  if (r.type == kMineLayerType && r.trigger > kLastMineLayerTrigger)
    return "a mine layer may only come up to trigger " + std::to_string(kLastMineLayerTrigger);
  if (r.type == kGroundTurretType && r.trigger < kFirstTurretTrigger)
    return "a ground turret may only come from trigger " + std::to_string(kFirstTurretTrigger);
  return {};
}

std::string stage1Placement(const SpawnRecord& r) {
  if (r.trigger < kStage1FirstTrigger)
    return "trigger " + std::to_string(r.trigger) + " lies below " + std::to_string(kStage1FirstTrigger) +
           ": it would come due with all the others in the attract stage's first frame";
  return xError(r, kLeftmostX, kRightmostX);
}

std::string stage6Placement(const SpawnRecord& r) {
  if (r.trigger < kStage6FirstTrigger)
    return "trigger " + std::to_string(r.trigger) + " lies below " + std::to_string(kStage6FirstTrigger) +
           ": it would come due with all the others in the loop's first frame";
  if (r.trigger > kStage6LastTrigger)
    return "trigger " + std::to_string(r.trigger) + " lies above " + std::to_string(kStage6LastTrigger) +
           ": progress stops at 7950, so it never comes due";
  if (r.type == kRisingBurstShooterType)
    return "a rising burst shooter placed at the top leaves on its third frame; use burst-shooter";
  const bool windowed = r.type == 4 || r.type == 5 || r.type == 10 || r.type == 11;
  if (const std::string why = windowed ? xError(r, kWindowLeftX, kWindowRightX) : xError(r, kLeftmostX, kRightmostX);
      !why.empty())
    return why + (windowed ? ", the columns the ground window shows" : "");
  if (r.type == kFinalBossType && (r.trigger < kFinalBossFirstTrigger || r.trigger > kFinalBossLastTrigger))
    return "the final boss's trigger must lie within " + std::to_string(kFinalBossFirstTrigger) + " … " +
           std::to_string(kFinalBossLastTrigger) + ", so that it fights on the screen in the 7950 hold";
  return {};
}

std::string stage5Placement(const SpawnRecord& r) {
  if (r.trigger < kStage5FirstTrigger)
    return "trigger " + std::to_string(r.trigger) + " lies below " + std::to_string(kStage5FirstTrigger) +
           ": it would come due with all the others in the loop's first frame";
  if (r.trigger > kStage5LastTrigger)
    return "trigger " + std::to_string(r.trigger) + " lies above " + std::to_string(kStage5LastTrigger) +
           ": the map stands still from 7500, so it never comes due";
  return xError(r, kLeftmostX, kRightmostX);
}

std::string anyScript(const std::vector<SpawnRecord>&, const std::vector<int32_t>&) { return {}; }

std::string oneFinalBoss(const std::vector<SpawnRecord>& records, const std::vector<int32_t>& lines) {
  int32_t bosses = 0;
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].type == kFinalBossType && ++bosses == 2)
      return "line " + std::to_string(lines[i]) + ": a second final boss; the stage has exactly one";
  if (bosses == 0) return "the script has no final boss; the stage would hold at 7950 for good";
  return {};
}

// A structure appears 40 pixels above the view, everything else 20.
constexpr int32_t kAppearAbove = 20;
constexpr int32_t kStructureAppearsAbove = 40;
// The view's top row shows map line progress + 7, counted up from the map's bottom line.
constexpr int32_t kTopRowLine = 7;

}  // namespace

const ScriptStage* scriptStage(int32_t number) {
  static const ScriptStage stage2{2, stage2ScriptTypes(), 40, stage2Placement, anyScript};
  static const ScriptStage stage5{5, stage5ScriptTypes(), 20, stage5Placement, anyScript};
  static const ScriptStage stage6{6, stage6ScriptTypes(), 20, stage6Placement, oneFinalBoss};
  static const ScriptStage stage1{1, stage1ScriptTypes(), 20, stage1Placement, anyScript};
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
  records.clear();
  std::vector<int32_t> lines;
  std::istringstream in(text);
  std::string line;
  for (int32_t number = 1; std::getline(in, line); ++number) {
    TextWords words(line);
    if (words.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      records.clear();
      return false;
    };
    SpawnRecord r{};
    std::string name;
    if (!words.number(r.trigger)) return fail("expected \"trigger type x\"; the trigger is not a number");
    if (words.numberFollows()) {
      if (!words.number(r.type)) return fail("the type is not a number");
    } else if (!words.next(name) || !typeByName(stage, name, r.type)) {
      return fail("unknown type \"" + name + "\"");
    }
    if (!words.number(r.x)) return fail("the x is missing or not a number");
    if (!words.done()) return fail("more than \"trigger type x\" on the line");
    if (const std::string why = stage.placement(r); !why.empty()) return fail(why);
    records.push_back(r);
    lines.push_back(number);
  }
  if (const std::string why = stage.whole(records, lines); !why.empty()) {
    error = why;
    records.clear();
    return false;
  }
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
    const ScriptType* t = stage.find(r.type);
    out << r.trigger << ' ' << (t ? t->name : std::to_string(r.type)) << ' ' << r.x << '\n';
  }
  return out.str();
}

std::string decompileScript(const std::vector<SpawnRecord>& records) {
  return decompileScript(records, *scriptStage(2));
}

bool makesGroundObject(const SpawnRecord& record, const ScriptStage& stage) {
  const ScriptType* t = stage.find(record.type);
  return t && t->ground;
}

int32_t groundMapLine(const SpawnRecord& record, const ScriptStage& stage) {
  const ScriptType* t = stage.find(record.type);
  if (!t) return -1;
  // A record comes due `lead` lines ahead, at progress trigger − lead, and appears above the
  // view's top row.
  return record.trigger - stage.lead + kTopRowLine + (t->structure ? kStructureAppearsAbove : kAppearAbove);
}

std::string scriptReport(const std::vector<SpawnRecord>& records, const ScriptStage& stage) {
  struct Band {
    int32_t enemies = 0;
    int64_t hitPoints = 0;
  };
  std::map<int32_t, Band> bands;
  std::ostringstream ground;
  for (const SpawnRecord& r : records) {
    const ScriptType* t = stage.find(r.type);
    if (!t || (t->hitPoints == 0 && !t->ground)) continue;
    if (t->hitPoints > 0) {
      Band& band = bands[r.trigger / 500 * 500];
      ++band.enemies;
      band.hitPoints += t->hitPoints;
    }
    if (t->ground) ground << "  " << t->name << " at x " << r.x << ": map line " << groundMapLine(r, stage) << '\n';
  }
  std::ostringstream out;
  out << "progress     enemies  hit points\n";
  for (const auto& [from, band] : bands)
    out << from << '-' << from + 499 << "   " << band.enemies << "  " << band.hitPoints << '\n';
  if (!ground.str().empty())
    out << "ground objects (map lines counted up from the map's bottom line):\n" << ground.str();
  return out.str();
}

std::string scriptReport(const std::vector<SpawnRecord>& records) { return scriptReport(records, *scriptStage(2)); }
