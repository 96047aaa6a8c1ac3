/*
 * Checks how the host options are read: parseHostOptions takes name/value pairs from the
 * environment plus the text of a settings file and returns a HostOptions, throwing
 * std::runtime_error with the option's name for bad input. Other tests follow the options into
 * their users: programPath reads the options set through setHostOptionsForTest, placeRunFiles
 * turns folder paths into one file per run, and the fullscreen file feeds fullscreen back in. File
 * tests work in a folder under testRoot that is removed before and after.
 */
#include "pc/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "pc/dos.h"
#include "pc/fullscreen_file.h"
#include "pc/run_files.h"
#include "tests/test_root.h"

using pc::parseHostOptions;

TEST(HostOptions, EnvironmentWinsOverTheSettingsFile) {
  // The environment's 3 replaces the file's scale = 2, while fullscreen = 1 still comes from the
  // file because the environment does not set it; the "#" line is skipped.
  const auto o = parseHostOptions({{"PELK_SCALE", "3"}}, "# window\nscale = 2\nfullscreen = 1\n");
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.fullscreen);
}

TEST(HostOptions, PacingCatchesUpUnlessSteadyIsAsked) {
  EXPECT_FALSE(parseHostOptions({}, "").steadyPace);
  // The environment's catch-up wins over the file's steady, so steady pacing needs the file alone
  // or the environment to ask for it.
  EXPECT_FALSE(parseHostOptions({{"PELK_PACE", "catch-up"}}, "pace = steady\n").steadyPace);
  EXPECT_TRUE(parseHostOptions({}, "pace = steady\n").steadyPace);
}

TEST(HostOptions, ScreenshotsAreSortedByTime) {
  // Times are in seconds: "0.5" becomes 500'000'000 ns, and the entries, given as 2 then 0.5, come
  // out in time order.
  const auto o = parseHostOptions({{"PELK_SCREENSHOTS", "2:b.png,0.5:a.png"}}, "");
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[0].atNs, 500'000'000);
  EXPECT_EQ(o.screenshots[0].path, "a.png");
  EXPECT_EQ(o.screenshots[1].path, "b.png");
}

TEST(HostOptions, PadMapNamesTheButtonsOfEachRole) {
  // Roles are split by ';' and each role's buttons by ',', kept in the order given.
  const auto o = parseHostOptions({{"PELK_PAD_MAP", "fire=rightshoulder,a;bomb=lefttrigger"}}, "");
  EXPECT_EQ(o.padFire, (std::vector<std::string>{"rightshoulder", "a"}));
  EXPECT_EQ(o.padBomb, (std::vector<std::string>{"lefttrigger"}));
}

TEST(HostOptions, TheProgramsPathIsTheOptionsOrTheExecutablesOwn) {
  EXPECT_EQ(parseHostOptions({{"PELK_PROGRAM_PATH", "/opt/pelk/key"}}, "").programPath, "/opt/pelk/key");
  pc::HostOptions options;
  // With no program path in the options, programPath falls back to the running executable's own
  // path, which starts with '/' and names the test binary.
  pc::setHostOptionsForTest(options);
  const std::string own = pc::programPath("typed");
  EXPECT_EQ(own.front(), '/') << own;
  EXPECT_NE(own.find("pelk_unit_tests"), std::string::npos) << own;
  options.programPath = "/opt/pelk/key";
  pc::setHostOptionsForTest(options);
  EXPECT_EQ(pc::programPath("typed"), "/opt/pelk/key");
  // The options are global, so they are reset to defaults for the tests that follow.
  pc::setHostOptionsForTest(pc::HostOptions{});
}

TEST(HostOptions, BadValuesNameTheOption) {
  const struct {
    const char* name;
    const char* value;
  } cases[] = {{"PELK_SCALE", "-1"},           {"PELK_SCALE", "2x"},       {"PELK_HOST", "x11"},
               {"PELK_FULLSCREEN", "maybe"},   {"PELK_RUN_LIMIT", "soon"}, {"PELK_SCREENSHOTS", "1.0"},
               {"PELK_AUDIO_BUFFER", "99999"}, {"PELK_NO_SUCH", "1"},      {"PELK_PAD_MAP", "fire=a;bomb=zz"},
               {"PELK_PAD_MAP", "fire=a"},     {"PELK_MOUSE_SPEED", "0"},  {"PELK_NUMLOCK", "2"},
               {"PELK_PROGRAM_PATH", ""},      {"PELK_RUN", "0"},          {"PELK_RUN", "2nd"},
               {"PELK_FULLSCREEN_FILE", ""},   {"PELK_PACE", "fast"},      {"PELK_PACE", ""}};
  // Each case carries one bad option, unknown names included; each must throw, and the message
  // must contain the option's name.
  for (const auto& c : cases) {
    try {
      parseHostOptions({{c.name, c.value}}, "");
      ADD_FAILURE() << c.name << "=" << c.value << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
  }
  // A settings line without '=' is refused as well.
  EXPECT_THROW(parseHostOptions({}, "scale 3\n"), std::runtime_error);
}

// A folder ("scripts/") for the script or the trace holds one file per run of each program: this program's
// second run reads "<program>.2" and traces beside it; a run the folder has no script for gets
// none; files are used as named.
TEST(HostOptions, AFolderHoldsOneScriptAndTraceForEachRun) {
  namespace fs = std::filesystem;
  const fs::path dir = testRoot() / "AFolderHoldsOneScriptAndTraceForEachRun";
  // Cleared first, so files left from an earlier run cannot change the outcome.
  fs::remove_all(dir);
  fs::create_directories(dir / "scripts");
  fs::create_directories(dir / "traces");
  std::ofstream(dir / "scripts" / "pelk_unit_tests.2") << "0.5 press esc\n";
  const std::string scripts = (dir / "scripts").string() + "/", traces = (dir / "traces").string() + "/";
  // A run's file name is the program's name, a dot and the run number.
  EXPECT_EQ(pc::runFileName(2), "pelk_unit_tests.2");

  // A trailing '/' marks the value as a folder, and PELK_RUN picks run 2's file inside it.
  pc::HostOptions second = parseHostOptions({{"PELK_INPUT", scripts}, {"PELK_TRACE", traces}, {"PELK_RUN", "2"}}, "");
  pc::placeRunFiles(second);
  EXPECT_EQ(second.inputScript, (dir / "scripts" / "pelk_unit_tests.2").string());
  EXPECT_EQ(second.traceFile, (dir / "traces" / "pelk_unit_tests.2").string());

  pc::HostOptions first = parseHostOptions({{"PELK_INPUT", scripts}, {"PELK_TRACE", traces}}, "");
  pc::placeRunFiles(first);
  // Run 1 has no script in the folder, so it gets no input, yet its trace is still named in the
  // traces folder.
  EXPECT_EQ(first.inputScript, "");
  EXPECT_EQ(first.traceFile, (dir / "traces" / "pelk_unit_tests.1").string());

  const std::string file = (dir / "scripts" / "pelk_unit_tests.2").string();
  pc::HostOptions named = parseHostOptions({{"PELK_INPUT", file}, {"PELK_TRACE", "t.txt"}, {"PELK_RUN", "3"}}, "");
  pc::placeRunFiles(named);
  // Values without a trailing '/' are used unchanged, whatever the run number.
  EXPECT_EQ(named.inputScript, file);
  EXPECT_EQ(named.traceFile, "t.txt");

  // Without the slash a folder is a name like any other, which the reader refuses; a folder
  // that is not there is the reader's to name.
  pc::HostOptions plain = parseHostOptions({{"PELK_INPUT", (dir / "scripts").string()}}, "");
  pc::placeRunFiles(plain);
  EXPECT_EQ(plain.inputScript, (dir / "scripts").string());
  pc::HostOptions absent = parseHostOptions({{"PELK_INPUT", (dir / "none").string() + "/"}}, "");
  pc::placeRunFiles(absent);
  // A folder that does not exist still yields the run's file name; the failure is left to whatever
  // reads it.
  EXPECT_EQ(absent.inputScript, (dir / "none" / "pelk_unit_tests.1").string());
  fs::remove_all(dir);
}

// The fullscreen choice a program saves is the one the next reads, over the host options' own; a
// file that is missing, holds anything else or is no file leaves the option as it was, and a save
// that cannot be made leaves the program running.
TEST(HostOptions, TheFullscreenChoiceGoesThroughItsFile) {
  namespace fs = std::filesystem;
  const fs::path dir = testRoot() / "TheFullscreenChoiceGoesThroughItsFile";
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  const std::string file = (dir / "fullscreen").string();
  pc::HostOptions options = parseHostOptions({{"PELK_FULLSCREEN_FILE", file}}, "");

  pc::readFullscreenFile(options);
  EXPECT_FALSE(options.fullscreen) << "no file yet";
  // The save writes exactly one line, "fullscreen = 1\n".
  pc::saveFullscreenChoice(options, true);
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "fullscreen = 1\n");
  pc::readFullscreenFile(options);
  EXPECT_TRUE(options.fullscreen);
  pc::saveFullscreenChoice(options, false);
  pc::readFullscreenFile(options);
  EXPECT_FALSE(options.fullscreen);

  // Another option, a bad value, an extra line and non-text bytes all leave fullscreen as it was.
  for (const char* held : {"scale = 3\n", "fullscreen = maybe\n", "fullscreen = 1\nscale = 2\n", "\x01\x02"}) {
    std::ofstream(file, std::ios::trunc) << held;
    options.fullscreen = false;
    pc::readFullscreenFile(options);
    EXPECT_FALSE(options.fullscreen) << held;
  }
  options.fullscreenFile = (dir / "folder").string();
  options.fullscreen = true;
  // A directory where the file should be is ignored on reading.
  pc::readFullscreenFile(options);
  EXPECT_TRUE(options.fullscreen);
  pc::saveFullscreenChoice(options, false);
  EXPECT_TRUE(fs::is_directory(dir / "folder")) << "a folder in its place is left alone";
  options.fullscreenFile = (dir / "missing" / "fullscreen").string();
  // A save whose parent folder is missing neither throws nor creates the folder.
  pc::saveFullscreenChoice(options, true);
  EXPECT_FALSE(fs::exists(dir / "missing"));
  fs::remove_all(dir);
}
