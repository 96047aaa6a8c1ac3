// Input through the stand-in PC, driven by an input script, as the game programs read it.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/programs/run_program.h"

namespace {

const std::string kInputDemo = shellWord(INPUT_DEMO);
const std::string kSource = TEST_SOURCE_DIR;

ProgramRun runScripted(const std::filesystem::path& dir) {
  // Redirections apply left to right. stderr first goes where stdout pointed, the captured output,
  // and then stdout alone goes to output.txt, so output.txt holds only what the demo prints.
  return runProgram(
      kInputDemo + " 2>&1 >output.txt",
      {{"PELK_HOST", "headless"}, {"PELK_INPUT", kSource + "/input_demo.script"}, {"PELK_TRACE", "trace.txt"}}, dir);
}

TEST(InputDemo, ScriptedKeysMouseAndJoystickReachTheProgramAsDesigned) {
  const auto dir = freshDirectory();
  const ProgramRun run = runScripted(dir);
  ASSERT_EQ(run.status, 0) << run.output;
  // The demo's printed lines must match the recorded expected file exactly. The trace must show
  // the script's key press, a joystick move to both axis extremes, and the mouse callback.
  EXPECT_EQ(readText(dir / "output.txt"), readText(kSource + "/input_demo.expected"));
  const std::string trace = readText(dir / "trace.txt");
  EXPECT_NE(trace.find("input press up\n"), std::string::npos);
  EXPECT_NE(trace.find("input stick A move -32768 32767\n"), std::string::npos);
  EXPECT_NE(trace.find("mouse callback set"), std::string::npos);
}

TEST(InputDemo, TwoRunsAreIdentical) {
  const auto dir = freshDirectory();
  ASSERT_EQ(runScripted(dir).status, 0);
  const std::string first = readText(dir / "trace.txt") + readText(dir / "output.txt");
  // A second run in the same folder must give the same trace and output, byte for byte.
  ASSERT_EQ(runScripted(dir).status, 0);
  EXPECT_EQ(first, readText(dir / "trace.txt") + readText(dir / "output.txt"));
}

TEST(InputDemo, MissingMouseDriverEndsTheStartWithAFailure) {
  const auto dir = freshDirectory();
  const ProgramRun run = runProgram(kInputDemo + " mouse-init",
                                    {{"PELK_HOST", "headless"}, {"PELK_MOUSE", "0"}, {"PELK_TRACE", "trace.txt"}}, dir);
  // With PELK_MOUSE at 0, the mouse start-up must fail with status 1 and print nothing but its
  // message.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "Mouse not installed...\n");
  const std::string trace = readText(dir / "trace.txt");
  // No callback or vector may appear in the trace, so nothing was installed before the failure.
  EXPECT_EQ(trace.find("mouse callback"), std::string::npos);
  EXPECT_EQ(trace.find("vector"), std::string::npos);
}

TEST(InputDemo, BadScriptLineIsRefusedWithItsNumber) {
  const auto dir = freshDirectory();
  {
    std::ofstream script(dir / "bad.script");
    // The first line is valid, so the error must point at the second, naming both its number and
    // the unknown key.
    script << "0.1 press esc\n0.2 press nosuchkey\n";
  }
  const ProgramRun run = runProgram(kInputDemo, {{"PELK_HOST", "headless"}, {"PELK_INPUT", "bad.script"}}, dir);
  // 92 is the same status the host options stop with in the hostile files tests.
  EXPECT_EQ(run.status, 92);
  EXPECT_NE(run.output.find("line 2"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("nosuchkey"), std::string::npos) << run.output;
}

}  // namespace
