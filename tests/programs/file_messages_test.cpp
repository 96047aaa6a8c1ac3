// Every failure over a file says which program speaks and exactly where it looked: the full path
// of the file, the settings file and its line, or the folder when the folder is what is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/title_token.h"
#include "tests/programs/run_program.h"
#include "tests/programs/stage_folder.h"

namespace fs = std::filesystem;

namespace {

// One failing start: which program to run, what to spoil in its game folder first, which extra
// settings to give, and the text its message must hold.
struct Case {
  const char* name;
  const char* program;    // sortie2, sortie5, sortie6, opener or key
  const char* arguments;  // after the title's token for opener
  // Receives the game folder. Cases whose failure comes from the arguments or the settings alone
  // pass a lambda that does nothing.
  void (*spoil)(const fs::path& dir);
  std::map<std::string, std::string> settings;
  const char* says;  // after "<program>: ", with "@" for the game folder's full path
};

const Case kCases[] = {
    {"no archive",
     "sortie2",
     "15 200 127 ./",
     [](const fs::path& d) { fs::remove(d / "tavrel.res"); },
     {},
     "@/tavrel.res cannot be opened: No such file or directory"},
    {"no configuration",
     "sortie5",
     "15 200 127 ./",
     [](const fs::path& d) { fs::remove(d / "pelk.cfg"); },
     {},
     "@/pelk.cfg is missing or too short: run key first"},
    {"no files folder", "sortie6", "15 200 127 gone/", [](const fs::path&) {}, {}, "the folder @/gone/ is missing"},
    {"no game file",
     "sortie2",
     "15 200 127 ./",
     [](const fs::path& d) { fs::remove(d / "$$i.$$$"); },
     {},
     "@/$$i.$$$ is missing or too short: start the game with pelk"},
    {"a hand-over file that cannot be deleted",
     "sortie2",
     "15 200 127 ./",
     [](const fs::path& d) {
       fs::remove(d / "$$2.$$$");
       // A non-empty folder in the file's place makes the deletion fail. The expected text stops
       // at the colon because only that prefix is checked.
       fs::create_directories(d / "$$2.$$$" / "inside");
     },
     {},
     "@/$$2.$$$ cannot be deleted: "},
    {"the title without its archive",
     "opener",
     "./",
     [](const fs::path& d) { fs::remove(d / "tavrel.res"); },
     {},
     "@/tavrel.res cannot be opened: No such file or directory"},
    {"the title without its folder", "opener", "gone/", [](const fs::path&) {}, {}, "the folder @/gone/ is missing"},
    {"a typo in the settings",
     "sortie5",
     "15 200 127 ./",
     [](const fs::path& d) { std::ofstream(d / "settings") << "# mine\nscael = 2\n"; },
     {{"PELK_SETTINGS", "settings"}},
     "@/settings line 2: PELK_SCAEL: unknown option"},
    {"no settings file",
     "key",
     "",
     [](const fs::path&) {},
     {{"PELK_SETTINGS", "none"}},
     "@/none cannot be read: No such file or directory"},
    {"no input script",
     "sortie6",
     "15 200 127 ./",
     [](const fs::path&) {},
     {{"PELK_INPUT", "none"}},
     "PELK_INPUT: @/none cannot be read: No such file or directory"},
};

// The opener needs the title's token before its other arguments, so the token is joined here and
// the case's arguments follow it. The key program and the stage programs get only their quoted
// path.
std::string programPath(const std::string& program) {
  if (program == "opener") return shellWord(OPENER) + " " + kTitleToken;
  if (program == "key") return shellWord(KEY_PROGRAM);
  return shellWord(stageProgramPath(program));
}

TEST(FileMessages, EachNamesTheProgramAndTheFullPath) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = gameFolder();
    c.spoil(dir);
    // Copied so the defaults can be added. emplace leaves alone any key the case already set.
    std::map<std::string, std::string> settings = c.settings;
    settings.emplace("PELK_HOST", "headless");
    settings.emplace("PELK_RUN_LIMIT", "20");
    const ProgramRun run = runProgram(programPath(c.program) + " " + c.arguments, settings, dir);
    // Every case must fail; the status is not pinned, only that it is non-zero.
    EXPECT_NE(run.status, 0) << run.output;
    std::string says = c.says;
    const size_t at = says.find('@');
    // Only the first @ is replaced, and with the folder's canonical path, so the message must name
    // the folder with links resolved. If dir resolves to /x/g, "@/pelk.cfg is missing" becomes
    // "/x/g/pelk.cfg is missing".
    if (at != std::string::npos) says.replace(at, 1, fs::canonical(dir).string());
    // The text must follow "<program>: " somewhere in the output, so a message from another
    // program, or one without that prefix, fails the case.
    EXPECT_NE(run.output.find(std::string(c.program) + ": " + says), std::string::npos) << run.output;
  }
}

}  // namespace
