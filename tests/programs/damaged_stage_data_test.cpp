// The stage programs given an archive whose palette or script entry is damaged: each is a
// start-up failure that names the entry and the archive, before the video mode and before the
// hand-over files are touched. A script without stage 6's final boss is allowed, with a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/programs/run_program.h"
#include "tests/programs/stage_folder.h"

namespace fs = std::filesystem;

namespace {

struct StageData {
  const char* program;
  const char* palette;
  const char* script;  // the one-player script a new game of one player loads
};
const StageData kStages[] = {
    {"sortie2", "pelk2.pal", "stage21.scr"},
    {"sortie5", "pelk.pal", "stage51.scr"},
    {"sortie6", "pelk.pal", "sortie61.scr"},
};

// The archive's entry `name` cut to `size` bytes.
void cutEntry(const fs::path& dir, const std::string& name, size_t size) {
  std::vector<uint8_t> bytes = archiveEntry(dir, name);
  ASSERT_GT(bytes.size(), size) << name;
  bytes.resize(size);
  useArchive(dir, {{name, bytes}});
}

TEST(DamagedStageData, AMissingOrShortPaletteOrScriptStopsTheStartUpNamingEntryAndArchive) {
  for (const StageData& stage : kStages) {
    SCOPED_TRACE(stage.program);
    const std::string palette = stage.palette;
    const std::string script = stage.script;
    const std::string paletteText = "The stage palette " + palette;
    const std::string scriptText = "The stage script " + script;
    expectStartUpFailures(stage.program,
                          {
                              {"palette missing",
                               "15 200 127 ./",
                               [&](const fs::path& d) {
                                 useArchive(d, {{palette, {}}});
                               },
                               {},
                               paletteText + " is missing from tavrel.res"},
                              {"palette of 0 bytes",
                               "15 200 127 ./",
                               [&](const fs::path& d) { useArchive(d, {}, {palette}); },
                               {},
                               paletteText + " holds 0 of its 768 bytes in tavrel.res"},
                              {"palette cut short",
                               "15 200 127 ./",
                               [&](const fs::path& d) { cutEntry(d, palette, 767); },
                               {},
                               paletteText + " holds 767 of its 768 bytes in tavrel.res"},
                              {"script missing",
                               "15 200 127 ./",
                               [&](const fs::path& d) {
                                 useArchive(d, {{script, {}}});
                               },
                               {},
                               scriptText + " is missing from tavrel.res"},
                              {"script of 0 bytes",
                               "15 200 127 ./",
                               [&](const fs::path& d) { useArchive(d, {}, {script}); },
                               {},
                               scriptText + " holds 0 bytes in tavrel.res, too few for its record count"},
                              {"script too short for its count",
                               "15 200 127 ./",
                               [&](const fs::path& d) { cutEntry(d, script, 3); },
                               {},
                               scriptText + " holds 3 bytes in tavrel.res, too few for its record count"},
                          });
  }
}

// Without the final boss's record stage 6 would hold at 7950 for ever: it still starts (a stage
// to look at), saying so first; the game's own script says nothing.
TEST(DamagedStageData, AStage6ScriptWithoutTheFinalBossStartsWithAWarning) {
  const std::string warning = "The stage script sortie61.scr holds no boss (type 12): the stage will hold at 7950";
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own ? "the game's own script" : "a script of no records");
    const fs::path dir = gameFolder();
    if (!own) useArchive(dir, kEmptyStage6Script);
    const ProgramRun run = play("sortie6", dir, "", "15 200 127 ./", {{"PELK_RUN_LIMIT", "5"}});
    EXPECT_EQ(run.status, 91) << run.output;
    EXPECT_EQ(count(run.output, warning), own ? 0 : 1) << run.output;
    EXPECT_NE(readText(dir / "trace.txt").find("mode 13h"), std::string::npos);
  }
}

}  // namespace
