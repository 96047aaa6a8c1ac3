// mkres and reslist as a user runs them, and the archive the build made from data/.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tests/programs/run_program.h"
#include "tools/archive/archive_builder.h"

namespace {

// Splits program output at each newline; a final newline adds no empty line, since getline stops
// at the end of the input.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The listing has one line per record slot, in order: slots the manifest fills show index, name
// and two numbers, the rest show "unused".
TEST(Reslist, ListsEveryRecordOfTheBuiltArchiveAsTheManifestGivesIt) {
  std::vector<ManifestLine> manifest;
  std::string why;
  ASSERT_TRUE(parseManifest(readText(PELK_MANIFEST), PELK_MANIFEST, manifest, why)) << why;
  const ProgramRun run = runProgram(shellWord(RESLIST) + " " + shellWord(PELK_ARCHIVE), {}, freshDirectory());
  ASSERT_EQ(run.status, 0) << run.output;
  const auto lines = linesOf(run.output);
  // The listing always has 110 lines, however few entries the manifest names; the Mkres test below
  // expects the same for an archive of two.
  ASSERT_EQ(lines.size(), 110u) << run.output;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    if (i < manifest.size()) {
      ASSERT_TRUE(std::regex_match(lines[i], m, std::regex(" *(\\d+)  (\\S+) +(\\d+) +(\\d+)"))) << lines[i];
      EXPECT_EQ(m[2], manifest[i].name) << lines[i];
    } else {
      EXPECT_TRUE(std::regex_match(lines[i], m, std::regex(" *(\\d+)  unused"))) << lines[i];
    }
    // Group 1 is the index in either pattern, and it must equal the line's position.
    EXPECT_EQ(std::stoul(m[1]), i);
  }
}

// Run with no argument, reslist falls back to tavrel.res, which a fresh directory lacks; a file
// too short to be an archive is refused with its length.
TEST(Reslist, RefusesFilesTheReaderRefuses) {
  const auto dir = freshDirectory();
  std::ofstream(dir / "short.res") << std::string(100, 'x');
  const struct {
    const char* file;
    const char* message;
  } cases[] = {{"", "tavrel.res cannot be opened"},
               {"missing.res", "missing.res cannot be opened"},
               {"short.res", "short.res is 100 bytes long"}};
  for (const auto& c : cases) {
    const ProgramRun run = runProgram(shellWord(RESLIST) + " " + c.file, {}, dir);
    EXPECT_EQ(run.status, 1) << c.file;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

TEST(Mkres, SameInputsGiveTheSameBytesAndListAsWritten) {
  const auto dir = freshDirectory();
  std::filesystem::create_directories(dir / "data" / "maps");
  std::filesystem::create_directories(dir / "build");
  std::ofstream(dir / "data" / "maps" / "up.map") << "upper layer";
  std::ofstream(dir / "build" / "pelk2.pal") << std::string(768, '\x3F');
  // A plain source is read under the data folder, a "build:" source under the build folder; lines
  // starting with "#" are ignored.
  std::ofstream(dir / "data" / "tavrel.manifest") << "# test\nsortie6up.map maps/up.map\npelk2.pal build:pelk2.pal\n";
  for (const char* out : {"one.res", "two.res"}) {
    const ProgramRun run = runProgram(shellWord(MKRES) + " data/tavrel.manifest data build " + out, {}, dir);
    ASSERT_EQ(run.status, 0) << run.output;
  }
  const std::string one = readText(dir / "one.res");
  // The first entry starts at 2310, as the listing shows; the 11 bytes of "upper layer" and the
  // 768 of the palette follow back to back.
  EXPECT_EQ(one.size(), 2310u + 11 + 768);
  EXPECT_EQ(one, readText(dir / "two.res"));

  const ProgramRun list = runProgram(shellWord(RESLIST) + " one.res", {}, dir);
  ASSERT_EQ(list.status, 0) << list.output;
  const auto lines = linesOf(list.output);
  ASSERT_EQ(lines.size(), 110u);
  EXPECT_EQ(lines[0], "  0  sortie6up.map        2310          11");
  // 2321 is 2310 plus the first entry's 11 bytes.
  EXPECT_EQ(lines[1], "  1  pelk2.pal            2321         768");
  EXPECT_EQ(lines[2], "  2  unused");
}

// Each bad manifest makes mkres exit with 1 and a message naming the manifest file and its line,
// and leaves no archive behind.
TEST(Mkres, RefusesAManifestNamingTheLine) {
  const auto dir = freshDirectory();
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "a.pal") << "a";
  const struct {
    const char* manifest;
    const char* message;
  } cases[] = {
      {"a.pal a.pal\nb.pal missing.pal\n", "m:2: the source "},
      {"a.pal a.pal\nsortie6upper.map a.pal\n", "m:2: \"sortie6upper.map\""},
      {"a.pal a.pal\na.pal a.pal\n", "m:2: \"a.pal\" is already the name of m:1"},
      {"a.pal\n", "m:1: expected an archive name and a source"},
  };
  for (const auto& c : cases) {
    // The same file m is rewritten for each case, so a case never sees an earlier case's manifest.
    std::ofstream(dir / "m") << c.manifest;
    const ProgramRun run = runProgram(shellWord(MKRES) + " m data build out.res", {}, dir);
    EXPECT_EQ(run.status, 1) << c.manifest;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.res")) << "nothing is left behind";
  }
}

}  // namespace
