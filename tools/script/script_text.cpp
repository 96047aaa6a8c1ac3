#include "tools/script/script_text.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "tools/files/text_words.h"

const std::vector<ScriptType>& stage2ScriptTypes() {
  static const std::vector<ScriptType> types = [] {
    std::vector<ScriptType> t = {
        {0, "diver", 30, false, false},          {1, "centering-diver", 30, false, false},
        {2, "scenery", 0, false, false},         {3, "surging-diver", 50, false, false},
        {4, "gunship", 500, false, false},       {5, "pod-launcher", 20, false, false},
        {7, "mine-layer", 300, false, false},    {8, "carrier", 1000, false, false},
        {9, "gunner", 50, false, false},         {10, "ground-vehicle", 200, true, false},
    };
    // Types 13-38: the ground structures, variants 2-27.
    for (int32_t type = 13; type <= 38; ++type)
      t.push_back({type, "structure-" + std::to_string(type - 11), 700, true, true});
    t.push_back({kGroundTurretType, "ground-turret", 150, true, false});
    return t;
  }();
  return types;
}

const ScriptType* findScriptType(int32_t type) {
  for (const ScriptType& t : stage2ScriptTypes())
    if (t.type == type) return &t;
  return nullptr;
}

namespace {

bool typeByName(const std::string& word, int32_t& type) {
  for (const ScriptType& t : stage2ScriptTypes())
    if (t.name == word) {
      type = t.type;
      return true;
    }
  return false;
}

std::string placementError(const SpawnRecord& r) {
  if (r.trigger < kFirstTrigger)
    return "trigger " + std::to_string(r.trigger) + " lies before play starts at " + std::to_string(kFirstTrigger);
  if (r.x < kLeftmostX || r.x > kRightmostX)
    return "x " + std::to_string(r.x) + " lies outside " + std::to_string(kLeftmostX) + " … " +
           std::to_string(kRightmostX);
  if (r.type == kMineLayerType && r.trigger > kLastMineLayerTrigger)
    return "a mine layer may only come up to trigger " + std::to_string(kLastMineLayerTrigger);
  if (r.type == kGroundTurretType && r.trigger < kFirstTurretTrigger)
    return "a ground turret may only come from trigger " + std::to_string(kFirstTurretTrigger);
  return {};
}

}  // namespace

bool compileScriptText(const std::string& text, std::vector<SpawnRecord>& records, std::string& error) {
  records.clear();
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
    } else if (!words.next(name) || !typeByName(name, r.type)) {
      return fail("unknown type \"" + name + "\"");
    }
    if (!words.number(r.x)) return fail("the x is missing or not a number");
    if (!words.done()) return fail("more than \"trigger type x\" on the line");
    if (const std::string why = placementError(r); !why.empty()) return fail(why);
    records.push_back(r);
  }
  std::stable_sort(records.begin(), records.end(),
                   [](const SpawnRecord& a, const SpawnRecord& b) { return a.trigger < b.trigger; });
  return true;
}

std::string decompileScript(const std::vector<SpawnRecord>& records) {
  std::ostringstream out;
  out << "# trigger  type  x\n";
  for (const SpawnRecord& r : records) {
    const ScriptType* t = findScriptType(r.type);
    out << r.trigger << ' ' << (t ? t->name : std::to_string(r.type)) << ' ' << r.x << '\n';
  }
  return out.str();
}

std::string scriptReport(const std::vector<SpawnRecord>& records) {
  struct Band {
    int32_t enemies = 0;
    int64_t hitPoints = 0;
  };
  std::map<int32_t, Band> bands;
  std::ostringstream ground;
  for (const SpawnRecord& r : records) {
    const ScriptType* t = findScriptType(r.type);
    if (!t || t->hitPoints == 0) continue;
    Band& band = bands[r.trigger / 500 * 500];
    ++band.enemies;
    band.hitPoints += t->hitPoints;
    // The view's top row shows map line progress + 7; an object appears 40 lines ahead, 20
    // (a structure 40) pixels above the view.
    if (t->ground)
      ground << "  " << t->name << " at x " << r.x << ": map line " << (t->structure ? r.trigger + 7 : r.trigger - 13)
             << '\n';
  }
  std::ostringstream out;
  out << "progress     enemies  hit points\n";
  for (const auto& [from, band] : bands)
    out << from << '-' << from + 499 << "   " << band.enemies << "  " << band.hitPoints << '\n';
  if (!ground.str().empty()) out << "ground objects (map lines counted up from the map's bottom line):\n" << ground.str();
  return out.str();
}
