// The launcher's side of the hand-over, with stand-in stage programs that note how they were run
// and end as each case needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/programs/run_program.h"

namespace fs = std::filesystem;

namespace {

// A stand-in stage program. It notes its stage and arguments in runs.log, keeps a copy of the
// hand-over files it was given, and ends as OUTCOME_<stage> says: clear (the 28 bytes and its
// digit), over (the files gone, status 0), fail (a message, status 3) or host (status 91).
constexpr const char kStandIn[] = R"(#!/bin/sh
stage=${0##*sortie}
dir=$4
echo "$stage $1 $2 $3 $4 $#" >> "$dir/runs.log"
for f in 'i' '1' '2'; do
  [ -f "$dir/\$\$$f.\$\$\$" ] && cp "$dir/\$\$$f.\$\$\$" "$dir/seen$stage-$f"
done
eval outcome=\$OUTCOME_$stage
rm -f "$dir/\$\$1.\$\$\$" "$dir/\$\$2.\$\$\$"
case "$outcome" in
  clear) head -c 28 "$dir/seen$stage-i" > "$dir/t"; printf "$stage" >> "$dir/t"; mv "$dir/t" "$dir/\$\$i.\$\$\$";
         cp "$dir/seen$stage-1" "$dir/\$\$1.\$\$\$"; exit 0 ;;
  fail) echo "stand-in failure" >&2; exit 3 ;;
  host) exit 91 ;;
  *) rm -f "$dir/\$\$i.\$\$\$"; exit 0 ;;
esac
)";

std::vector<uint8_t> bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> words(std::initializer_list<int32_t> values) {
  std::vector<uint8_t> bytes;
  for (const int32_t v : values)
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
  return bytes;
}

struct Game {
  fs::path dir;
  ProgramRun run;
  std::string runs() const { return readText(dir / "files" / "runs.log"); }
};

Game launch(const std::string& arguments, std::map<std::string, std::string> outcomes,
            const std::vector<std::string>& stages = {"2"}, void (*prepare)(const fs::path& files) = nullptr) {
  Game game;
  game.dir = freshDirectory();
  fs::create_directories(game.dir / "files");
  for (const std::string& stage : stages) {
    const fs::path program = game.dir / ("sortie" + stage);
    std::ofstream(program) << kStandIn;
    fs::permissions(program, fs::perms::owner_all);
  }
  if (prepare != nullptr) prepare(game.dir / "files");
  outcomes["PELK_GAME_DIR"] = game.dir.string();
  game.run = runProgram(std::string(PELK_LAUNCHER) + " --files files " + arguments, outcomes, game.dir);
  return game;
}

TEST(Launcher, ANewGameStartsFromTheConstructorsShipsAndThreeCredits) {
  const Game one = launch("", {});
  ASSERT_EQ(one.run.status, 0) << one.run.output;
  EXPECT_EQ(bytesOf(one.dir / "files" / "seen2-1"), words({1, 5, 0, 0, 2, 1, 1, 1, 0, 0}));
  EXPECT_FALSE(fs::exists(one.dir / "files" / "seen2-2"));
  EXPECT_EQ(bytesOf(one.dir / "files" / "seen2-i"), words({3, 3, 2, 0, 0, 2, 0}));

  const Game two = launch("--players 2", {});
  ASSERT_EQ(two.run.status, 0) << two.run.output;
  EXPECT_EQ(bytesOf(two.dir / "files" / "seen2-2"), words({2, 0, 0, 0, 2, 1, 1, 1, 0, 1}));
  EXPECT_EQ(bytesOf(two.dir / "files" / "seen2-i"), words({3, 3, 2, 0, 3, 2, 0}));
}

TEST(Launcher, StagesGetTheDelayThenEffectsThenMusicAndTheFolder) {
  const Game game = launch("", {}, {"2"}, [](const fs::path& files) {
    std::vector<uint8_t> cfg(100, 0);
    cfg[30] = 1;   // title choice
    cfg[34] = 7;   // frame delay
    cfg[38] = 11;  // music volume
    cfg[42] = 22;  // effect volume
    std::ofstream(files / "pelk.cfg", std::ios::binary).write(reinterpret_cast<const char*>(cfg.data()), 100);
  });
  ASSERT_EQ(game.run.status, 0) << game.run.output;
  EXPECT_EQ(game.runs(), "2 7 22 11 files/ 4\n");
  // An existing pelk.cfg is never rewritten.
  EXPECT_EQ(bytesOf(game.dir / "files" / "pelk.cfg")[34], 7);
}

TEST(Launcher, WritesTheDefaultConfigurationOnlyWhenThereIsNone) {
  const Game first = launch("", {});
  ASSERT_EQ(first.run.status, 0) << first.run.output;
  EXPECT_EQ(fs::file_size(first.dir / "files" / "pelk.cfg"), 100u);
  EXPECT_NE(first.run.output.find("pelk.cfg"), std::string::npos);

  const Game shortFile = launch("", {}, {"2"}, [](const fs::path& files) { std::ofstream(files / "pelk.cfg") << "short"; });
  EXPECT_NE(shortFile.run.status, 0);
  EXPECT_EQ(fs::file_size(shortFile.dir / "files" / "pelk.cfg"), 5u);
  EXPECT_EQ(shortFile.runs(), "");
}

TEST(Launcher, EachOutcomeOfAStageDecidesWhatComesNext) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> outcomes;
    bool failed;
    const char* runs;
  };
  const Case cases[] = {
      {"clear goes on to the next stage", {{"OUTCOME_2", "clear"}, {"OUTCOME_5", "over"}}, false,
       "2 15 200 127 files/ 4\n5 15 200 127 files/ 4\n"},
      {"the last stage cleared ends the game", {{"OUTCOME_2", "clear"}, {"OUTCOME_5", "clear"}}, false,
       "2 15 200 127 files/ 4\n5 15 200 127 files/ 4\n"},
      {"game over or Esc goes to the start", {{"OUTCOME_2", "over"}}, false, "2 15 200 127 files/ 4\n"},
      {"a failure stops the launcher", {{"OUTCOME_2", "fail"}}, true, "2 15 200 127 files/ 4\n"},
      {"a program the host ended stops it", {{"OUTCOME_2", "host"}}, false, "2 15 200 127 files/ 4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Game game = launch("", c.outcomes, {"2", "5"});
    EXPECT_EQ(game.run.status != 0, c.failed) << game.run.output;
    EXPECT_EQ(game.runs(), c.runs);
    if (c.failed) {
      EXPECT_NE(game.run.output.find("stand-in failure"), std::string::npos);
    }
  }
}

}  // namespace
