// The stage script: loading entries whole or damaged, the walk over the records that come due,
// and the text the scripts are written in.
#include "engine/stage_script.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/archive.h"
#include "tests/test_root.h"
#include "tools/archive/archive_builder.h"
#include "tools/script/script_text.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes le(std::initializer_list<int32_t> values) {
  Bytes b;
  for (int32_t v : values)
    for (int shift = 0; shift < 32; shift += 8) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
  return b;
}

struct LoadCase {
  const char* what;
  Bytes entry;
  std::vector<SpawnRecord> expected;
  bool warns;
};

TEST(StageScriptLoad, EntriesLoadWholeOrWhatTheyHoldWhole) {
  const std::vector<LoadCase> cases = {
      {"round trip",
       encodeStageScript({{0, 40, 8100}, {9, 128, 8200}, {39, -20, 12600}}),
       {{0, 40, 8100}, {9, 128, 8200}, {39, -20, 12600}},
       false},
      {"empty script", le({0}), {}, false},
      {"0 bytes", {}, {}, false},
      {"1 byte", {1}, {}, true},
      {"3 bytes", {1, 0, 0}, {}, true},
      {"negative count", le({-5, 0, 10, 8100}), {}, true},
      {"count past the entry", le({1000, 3, 50, 8100, 8, 60, 8200}), {{3, 50, 8100}, {8, 60, 8200}}, true},
      {"partial last record",
       [] {
         Bytes b = le({2, 1, 70, 8300, 0});
         b.resize(b.size() + 2);
         return b;
       }(),
       {{1, 70, 8300}},
       true},
      {"huge x", le({2, 0, INT32_MAX, 8100, 0, INT32_MIN, 8100}), {{0, 32767, 8100}, {0, -32767, 8100}}, true},
  };
  // One archive holds every case, followed by an entry the reads must never reach into.
  std::vector<ArchiveInput> inputs;
  for (size_t i = 0; i < cases.size(); ++i) inputs.push_back({"c" + std::to_string(i) + ".scr", cases[i].entry, "t"});
  inputs.push_back({"after.scr", le({7, 7, 7, 7, 7, 7, 7}), "t"});
  Bytes archive;
  std::string why;
  ASSERT_TRUE(buildArchive(inputs, archive, why)) << why;
  const auto folder = testRoot() / "stage_script";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "tavrel.res").string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
  ASSERT_TRUE(openArchive(path.c_str())) << archiveFailure();

  for (size_t i = 0; i < cases.size(); ++i) {
    StageScript script;
    const std::string name = "c" + std::to_string(i) + ".scr";
    ::testing::internal::CaptureStderr();
    script.load(name.c_str());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(script.records, cases[i].expected) << cases[i].what;
    EXPECT_EQ(script.count, static_cast<int32_t>(cases[i].expected.size())) << cases[i].what;
    EXPECT_EQ(err.find(name) != std::string::npos, cases[i].warns) << cases[i].what << ": " << err;
  }

  // A missing entry leaves the script as it was.
  StageScript script;
  script.load("c0.scr");
  script.next = 1;
  script.load("missing.scr");
  EXPECT_EQ(script.count, 3);
  EXPECT_EQ(script.next, 1);
  closeArchive();
}

// The walk over the records, with the spawned records noted in place of objects.
struct Walk {
  StageScript script;
  std::vector<SpawnRecord> spawned;
  int32_t lead = 40;  // stage 2's
  void at(int32_t progress) {
    script.spawnDue(progress, lead, [&](const SpawnRecord& r) { spawned.push_back(r); });
  }
};

Walk walkOf(std::vector<SpawnRecord> records) {
  Walk w;
  w.script.records = std::move(records);
  w.script.count = static_cast<int32_t>(w.script.records.size());
  return w;
}

TEST(StageScriptSpawn, RecordsComeDueFortyLinesAheadInFileOrder) {
  Walk w = walkOf({{0, 10, 8100}, {1, 20, 8101}, {2, 30, 8200}, {3, 40, 8150}, {4, 50, 8300}});
  w.at(8059);  // 8100 is 41 ahead
  EXPECT_TRUE(w.spawned.empty());
  w.at(8060);
  ASSERT_EQ(w.spawned.size(), 1U);
  w.at(8060);  // no scroll, nothing more
  EXPECT_EQ(w.spawned.size(), 1U);
  w.at(8061);
  EXPECT_EQ(w.spawned.size(), 2U);
  // The smaller trigger stored after the larger waits for it, then both come in file order.
  w.at(8150);
  EXPECT_EQ(w.spawned.size(), 2U);
  w.at(8160);
  ASSERT_EQ(w.spawned.size(), 4U);
  EXPECT_EQ(w.spawned[2].type, 2);
  EXPECT_EQ(w.spawned[3].type, 3);
  // Far ahead: the rest at once, and no record ever twice.
  w.at(20000);
  w.at(20001);
  EXPECT_EQ(w.spawned.size(), 5U);
  EXPECT_EQ(w.script.next, 5);
}

TEST(StageScriptSpawn, EachProgramsLeadDecidesHowFarAheadARecordComesDue) {
  // Stage 2 spawns 40 lines ahead of the view, the later programs and the title 20.
  for (const int32_t lead : {40, 20}) {
    Walk w = walkOf({{0, 10, 8100}});
    w.lead = lead;
    w.at(8100 - lead - 1);
    EXPECT_TRUE(w.spawned.empty()) << lead;
    w.at(8100 - lead);
    EXPECT_EQ(w.spawned.size(), 1U) << lead;
  }
}

TEST(ScriptText, EachRuleIsRejectedNamingItsLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"8100 diver 40\n7999 diver 40\n", "line 2: trigger 7999"},
      {"# header\n\n8100 dragon 40\n", "line 3: unknown type \"dragon\""},
      {"8100 diver\n", "line 1: the x is missing"},
      {"8100 diver 40 9\n", "line 1: more than"},
      {"eighty diver 40\n", "line 1: expected"},
      {"8100 diver 341\n", "line 1: x 341"},
      {"8100 diver -21\n", "line 1: x -21"},
      {"8100 diver 0\n12401 mine-layer 100\n", "line 2: a mine layer"},
      {"12599 ground-turret 100\n", "line 1: a ground turret"},
  };
  for (const Case& c : cases) {
    std::vector<SpawnRecord> records;
    std::string error;
    EXPECT_FALSE(compileScriptText(c.text, records, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0U) << c.text << " -> " << error;
    EXPECT_TRUE(records.empty());
  }
  // The edges of each rule pass.
  std::vector<SpawnRecord> records;
  std::string error;
  EXPECT_TRUE(compileScriptText("8000 mine-layer -20\n12400 mine-layer 340\n12600 ground-turret 0\n", records, error))
      << error;
}

TEST(ScriptText, TextToEntryToTextSortsStablyByTrigger) {
  const std::string text =
      "9000 gunner 100   # after the sort: second\n"
      "8500 diver 40\n"
      "9000 structure-2 60\n"
      "9000 6 70         # a type without a name, by number\n"
      "8500 carrier 200\n";
  std::vector<SpawnRecord> records;
  std::string error;
  ASSERT_TRUE(compileScriptText(text, records, error)) << error;
  const std::vector<SpawnRecord> sorted = {
      {0, 40, 8500}, {8, 200, 8500}, {9, 100, 9000}, {13, 60, 9000}, {6, 70, 9000}};
  EXPECT_EQ(records, sorted);
  std::string warning;
  const std::vector<SpawnRecord> back = decodeStageScript(encodeStageScript(records), warning);
  EXPECT_TRUE(warning.empty());
  std::vector<SpawnRecord> again;
  ASSERT_TRUE(compileScriptText(decompileScript(back), again, error)) << error;
  EXPECT_EQ(again, sorted);
}

// Stage 6's names and rules: each refused line named, each rule's edges passing, the whole
// script's one final boss, and the report's main-map line of each ground record.
TEST(ScriptText, StageSixKeepsItsOwnRules) {
  const ScriptStage& six = *scriptStage(6);
  EXPECT_EQ(scriptStage(4), nullptr);
  const std::string boss = "7840 final-boss 160\n";
  const struct {
    std::string text;
    const char* error;
  } refused[] = {
      {"302 aimed-shooter 40\n" + boss, "line 1: trigger 302 lies below 303"},
      {boss + "7971 aimed-shooter 40\n", "line 2: trigger 7971 lies above 7970"},
      {"500 rising-burst-shooter 40\n" + boss, "line 1: a rising burst shooter"},
      {"500 7 40\n" + boss, "line 1: a rising burst shooter"},
      {"500 aimed-shooter 341\n" + boss, "line 1: x 341 lies outside -20"},
      {"500 spread-shooter 15\n" + boss, "line 1: x 15 lies outside 16 … 302"},
      {"500 six-point-turret 303\n" + boss, "line 1: x 303 lies outside 16 … 302"},
      {"500 tracking-turret 10\n" + boss, "line 1: x 10"},
      {"500 six-point-bunker 310\n" + boss, "line 1: x 310"},
      {"7670 final-boss 160\n", "line 1: the final boss's trigger must lie within 7671 … 7890"},
      {"7891 final-boss 160\n", "line 1: the final boss's trigger"},
      {"500 aimed-shooter 40\n", "the script has no final boss"},
      {boss + "# again\n7800 final-boss 100\n", "line 3: a second final boss"},
      {"500 diver 40\n" + boss, "line 1: unknown type \"diver\""},
  };
  for (const auto& c : refused) {
    std::vector<SpawnRecord> records;
    std::string error;
    EXPECT_FALSE(compileScriptText(c.text, six, records, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0U) << c.text << " -> " << error;
    EXPECT_TRUE(records.empty());
  }
  // The edges pass, and types without a name (9, 13, −1) go by number.
  const std::string edges =
      "303 aimed-shooter -20\n7970 gunship 340\n600 spread-shooter 16\n600 six-point-turret 302\n"
      "700 9 100\n700 13 100\n700 -1 100\n7671 final-boss 160\n";
  std::vector<SpawnRecord> records;
  std::string error;
  ASSERT_TRUE(compileScriptText(edges, six, records, error)) << error;
  EXPECT_TRUE(compileScriptText("7890 final-boss 160\n", six, records, error)) << error;

  // Names round-trip through the entry; the report names each ground record's main-map line:
  // due at trigger − 20, it appears 20 pixels above the view's top row, map line progress + 7.
  const std::string text = "1000 tracking-turret 100\n900 sliding-gunner 60\n2000 six-point-bunker 200\n" + boss;
  ASSERT_TRUE(compileScriptText(text, six, records, error)) << error;
  std::string warning;
  std::vector<SpawnRecord> again;
  ASSERT_TRUE(compileScriptText(decompileScript(decodeStageScript(encodeStageScript(records), warning), six), six,
                                again, error))
      << error;
  EXPECT_EQ(again, records);
  const std::string report = scriptReport(records, six);
  EXPECT_NE(report.find("tracking-turret at x 100: map line 1007"), std::string::npos) << report;
  EXPECT_NE(report.find("six-point-bunker at x 200: map line 2007"), std::string::npos) << report;
  EXPECT_EQ(report.find("sliding-gunner at"), std::string::npos) << "an air enemy has no map line";
  EXPECT_NE(report.find("7500-7999   1  40000"), std::string::npos) << report;
  // Stage 2's report is unchanged: its records come due 40 lines ahead.
  ASSERT_TRUE(compileScriptText("12600 ground-turret 100\n9000 structure-2 60\n", records, error)) << error;
  const std::string stage2 = scriptReport(records);
  EXPECT_NE(stage2.find("ground-turret at x 100: map line 12587"), std::string::npos) << stage2;
  EXPECT_NE(stage2.find("structure-2 at x 60: map line 9007"), std::string::npos) << stage2;
}

// Stage 5's names and rules by line: nothing due in the loop's first frame or after the map has
// stopped, x −20 … 340; its thirteen names round-trip; ground records get their map line.
TEST(ScriptText, StageFiveKeepsItsOwnRules) {
  const ScriptStage& five = *scriptStage(5);
  const struct {
    std::string text;
    const char* error;
  } refused[] = {
      {"382 gunner 40\n", "line 1: trigger 382 lies below 383"},
      {"500 gunner 40\n7521 gunship 160\n", "line 2: trigger 7521 lies above 7520"},
      {"500 gunner -21\n", "line 1: x -21 lies outside -20"},
      {"# a comment\n500 swoop-fighter 341\n", "line 2: x 341 lies outside"},
      {"500 aimed-shooter 40\n", "line 1: unknown type \"aimed-shooter\""},
      {"500 diver 40\n", "line 1: unknown type \"diver\""},
  };
  for (const auto& c : refused) {
    std::vector<SpawnRecord> records;
    std::string error;
    EXPECT_FALSE(compileScriptText(c.text, five, records, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0U) << c.text << " -> " << error;
    EXPECT_TRUE(records.empty());
  }
  std::string text;
  for (int32_t type = 0; type <= 12; ++type) {
    const VocabularyType* t = five.find(type);
    ASSERT_NE(t, nullptr) << "type " << type;
    text += std::to_string(1000 + type) + " " + t->name + " " + std::to_string(20 * type - 20) + "\n";
  }
  text += "383 gunner -20\n7520 gunner 340\n700 13 100\n700 -1 100\n";
  std::vector<SpawnRecord> records;
  std::string error;
  ASSERT_TRUE(compileScriptText(text, five, records, error)) << error;
  ASSERT_EQ(records.size(), 17U);
  EXPECT_EQ(records.front().trigger, 383);
  EXPECT_EQ(records.back().trigger, 7520);
  std::string warning;
  std::vector<SpawnRecord> again;
  ASSERT_TRUE(compileScriptText(decompileScript(decodeStageScript(encodeStageScript(records), warning), five), five,
                                again, error))
      << error;
  EXPECT_EQ(again, records);
  // Due at trigger − 20 and spawned before the scroll, a ground record meets the view's top row
  // as stage 6's does: map line trigger + 7.
  const std::string report = scriptReport(records, five);
  EXPECT_NE(report.find("tracking-turret at x 120: map line 1014"), std::string::npos) << report;
  EXPECT_NE(report.find("ground-turret-3 at x 200: map line 1018"), std::string::npos) << report;
  EXPECT_EQ(report.find("gunner at"), std::string::npos) << "an air enemy has no map line";
}

// The attract stage's script: its names, the first frame's limit and the x range; the report
// gives the hatches' map lines though they are not targets.
TEST(ScriptText, StageOneKeepsTheAttractRules) {
  const ScriptStage& one = *scriptStage(1);
  const struct {
    std::string text;
    const char* error;
  } refused[] = {
      {"221 accelerating-diver 40\n", "line 1: trigger 221 lies below 222"},
      {"500 target-a -21\n", "line 1: x -21 lies outside -20"},
      {"500 small-target 341\n", "line 1: x 341 lies outside"},
      {"500 final-boss 160\n", "line 1: unknown type \"final-boss\""},
  };
  for (const auto& c : refused) {
    std::vector<SpawnRecord> records;
    std::string error;
    EXPECT_FALSE(compileScriptText(c.text, one, records, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0U) << c.text << " -> " << error;
  }
  const std::string text =
      "222 accelerating-diver -20\n900 hatch-a 64\n900 hatch-b 64\n1000 turret-3 340\n1100 16 100\n"
      "1100 1 100\n1200 target-a 120\n";
  std::vector<SpawnRecord> records;
  std::string error;
  ASSERT_TRUE(compileScriptText(text, one, records, error)) << error;
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[1], (SpawnRecord{13, 64, 900}));
  EXPECT_EQ(records[3], (SpawnRecord{11, 340, 1000}));
  std::string warning;
  std::vector<SpawnRecord> again;
  ASSERT_TRUE(compileScriptText(decompileScript(decodeStageScript(encodeStageScript(records), warning), one), one,
                                again, error))
      << error;
  EXPECT_EQ(again, records);
  const std::string report = scriptReport(records, one);
  EXPECT_NE(report.find("hatch-b at x 64: map line 907"), std::string::npos) << report;
  EXPECT_NE(report.find("turret-3 at x 340: map line 1007"), std::string::npos) << report;
  EXPECT_EQ(report.find("accelerating-diver at"), std::string::npos) << "a flyer has no map line";
  // The hatches are not counted as enemies.
  EXPECT_NE(report.find("1000-1499   2  250"), std::string::npos) << report;
}

}  // namespace
