// The launcher's side of the hand-over, with stand-in stage programs that note how they were run
// and end as each case needs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/title_token.h"
#include "pc/folder_lock.h"
#include "tests/programs/run_program.h"
#include "tests/programs/stage_folder.h"

namespace fs = std::filesystem;

namespace {

// A stand-in stage program. It notes its stage and arguments in runs.log, keeps a copy of the
// hand-over files it was given, and ends as OUTCOME_<stage> says: clear (the 28 bytes and its
// digit), over (the files gone, status 0), fail (a message, status 3), host (status 91) or wait
// (until a signal, which it notes in "signalled"). Each stand-in notes its run's name (the
// program and PELK_RUN) in run-names.log. Like the real stage programs, it refuses a
// PELK_ setting it does not know: the launcher's own PELK_GAME_DIR must not reach it.
constexpr const char kStandIn[] = R"(#!/bin/sh
stage=${0##*sortie}
dir=$4
if [ -n "${PELK_GAME_DIR+set}" ]; then echo "PELK_GAME_DIR: unknown option" >&2; exit 92; fi
echo "$stage $1 $2 $3 $4 $#" >> "$dir/runs.log"
echo "sortie$stage.$PELK_RUN" >> "$dir/run-names.log"
full=$(cat "$PELK_FULLSCREEN_FILE" 2>/dev/null || echo none); echo "sortie$stage $full" >> "$dir/fullscreen.log"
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
  wait) trap 'kill $!; echo TERM > "$dir/signalled"; exit 0' TERM
        trap 'kill $!; echo INT > "$dir/signalled"; exit 0' INT
        trap 'kill $!; echo HUP > "$dir/signalled"; exit 0' HUP
        sleep 120 & echo $$ > "$dir/stage.pid"
        echo waiting > "$dir/waiting.new"; mv "$dir/waiting.new" "$dir/waiting"; wait; exit 4 ;;
  *) rm -f "$dir/\$\$i.\$\$\$"; exit 0 ;;
esac
)";

// A stand-in title program. It refuses a wrong token (status 2), notes its run as "title
// <choice byte it found> <directory> <argument count>" in runs.log, then ends as the next word of
// TITLE (one per run, the last repeated) says: a choice "C" or "C,delay,music,effects" written
// into pelk.cfg and status 0; keep (status 0, the file as it was); fail (status 3); host
// (status 90); killed (SIGKILL). Both note the fullscreen file they found in fullscreen.log;
// the title writes TITLE_FULLSCREEN into it when that is set.
std::string standInTitle() {
  return std::string(R"(#!/bin/sh
dir=$2
if [ "$1" != ")") +
         kTitleToken + R"(" ]; then echo "wrong token" >&2; exit 2; fi
cfg="$dir/pelk.cfg"
echo "title $(od -An -tu1 -j30 -N1 "$cfg" | tr -d ' ') $2 $#" >> "$dir/runs.log"
echo "opener.$PELK_RUN" >> "$dir/run-names.log"
full=$(cat "$PELK_FULLSCREEN_FILE" 2>/dev/null || echo none); echo "opener $full" >> "$dir/fullscreen.log"
[ -n "$TITLE_FULLSCREEN" ] && echo "fullscreen = $TITLE_FULLSCREEN" > "$PELK_FULLSCREEN_FILE"
n=$(cat "$dir/title.count" 2>/dev/null || echo 0); n=$((n + 1)); echo $n > "$dir/title.count"
set -- $TITLE
while [ $n -gt 1 ] && [ $# -gt 1 ]; do shift; n=$((n - 1)); done
word(){ printf "\\$(printf %03o "$2")\000\000\000" | dd of="$cfg" bs=1 seek=$1 conv=notrunc 2>/dev/null; }
case "$1" in
  keep) exit 0 ;;
  fail) echo "stand-in title failure" >&2; exit 3 ;;
  host) exit 90 ;;
  killed) kill -KILL $$ ;;
esac
IFS=, read choice delay music effects <<END
$1
END
word 30 "$choice"
[ -n "$delay" ] && { word 34 "$delay"; word 38 "$music"; word 42 "$effects"; }
exit 0
)";
}

struct Game {
  fs::path dir;
  ProgramRun run;
  std::string runs() const { return readText(dir / "files" / "runs.log"); }
};

// A game folder with the stand-in for each of `stages`, the stand-in title in title/ (where the
// build puts it) and an empty files folder.
fs::path standInFolder(const std::vector<std::string>& stages) {
  const fs::path dir = freshDirectory();
  fs::create_directories(dir / "files");
  fs::create_directories(dir / "title");
  std::ofstream(dir / "title" / "opener") << standInTitle();
  fs::permissions(dir / "title" / "opener", fs::perms::owner_all);
  for (const std::string& stage : stages) {
    const fs::path program = dir / ("sortie" + stage);
    std::ofstream(program) << kStandIn;
    fs::permissions(program, fs::perms::owner_all);
  }
  return dir;
}

Game launch(const std::string& arguments, std::map<std::string, std::string> outcomes,
            const std::vector<std::string>& stages = {"2"}, void (*prepare)(const fs::path& files) = nullptr) {
  Game game;
  game.dir = standInFolder(stages);
  if (prepare != nullptr) prepare(game.dir / "files");
  outcomes["PELK_GAME_DIR"] = game.dir.string();
  game.run = runProgram(shellWord(PELK_LAUNCHER) + " --files files " + arguments, outcomes, game.dir);
  return game;
}

TEST(Launcher, ANewGameStartsFromTheConstructorsShipsAndThreeCredits) {
  const Game one = launch("--players 1", {});
  ASSERT_EQ(one.run.status, 0) << one.run.output;
  EXPECT_EQ(readBytes(one.dir / "files" / "seen2-1"), words({1, 5, 0, 0, 2, 1, 1, 1, 0, 0}));
  EXPECT_FALSE(fs::exists(one.dir / "files" / "seen2-2"));
  EXPECT_EQ(readBytes(one.dir / "files" / "seen2-i"), words({3, 3, 2, 0, 0, 2, 0}));

  const Game two = launch("--players 2", {});
  ASSERT_EQ(two.run.status, 0) << two.run.output;
  EXPECT_EQ(readBytes(two.dir / "files" / "seen2-2"), words({2, 0, 0, 0, 2, 1, 1, 1, 0, 1}));
  EXPECT_EQ(readBytes(two.dir / "files" / "seen2-i"), words({3, 3, 2, 0, 3, 2, 0}));
}

// Without --players the title runs first, and each way it or a stage ends decides what comes
// next. Before each title run the choice in pelk.cfg is back at 0 (the stand-in notes the byte
// it found), so a title run that fails or leaves the file alone never starts the game a run
// before it chose.
TEST(Launcher, TheTitleAndEachWayAProgramEndsDecideWhatComesNext) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> outcomes;
    int status;
    const char* runs;
  };
  const char* title = "title 0 files/ 2\n";
  const Case cases[] = {
      {"exit: the end, no game", {{"TITLE", "0"}}, 0, title},
      {"one player, game over: the title again",
       {{"TITLE", "1 0"}, {"OUTCOME_2", "over"}},
       0,
       "title 0 files/ 2\n2 15 200 127 files/ 4\ntitle 0 files/ 2\n"},
      {"the speed and volumes the title left",
       {{"TITLE", "2,9,33,44 0"}},
       0,
       "title 0 files/ 2\n2 9 44 33 files/ 4\ntitle 0 files/ 2\n"},
      {"a clear: the next stage built",
       {{"TITLE", "1 0"}, {"OUTCOME_2", "clear"}, {"OUTCOME_5", "over"}},
       0,
       "title 0 files/ 2\n2 15 200 127 files/ 4\n5 15 200 127 files/ 4\ntitle 0 files/ 2\n"},
      {"the last cleared: the title again",
       {{"TITLE", "1 0"}, {"OUTCOME_2", "clear"}, {"OUTCOME_5", "clear"}},
       0,
       "title 0 files/ 2\n2 15 200 127 files/ 4\n5 15 200 127 files/ 4\ntitle 0 files/ 2\n"},
      {"the title's window closed", {{"TITLE", "host"}}, 0, title},
      {"a stage's run limit", {{"TITLE", "1"}, {"OUTCOME_2", "host"}}, 0, "title 0 files/ 2\n2 15 200 127 files/ 4\n"},
      {"the title fails", {{"TITLE", "fail"}}, 1, title},
      {"the title killed", {{"TITLE", "killed"}}, 1, title},
      {"a stage fails", {{"TITLE", "1"}, {"OUTCOME_2", "fail"}}, 1, "title 0 files/ 2\n2 15 200 127 files/ 4\n"},
      {"a failed title after a start starts nothing",
       {{"TITLE", "2 fail"}},
       1,
       "title 0 files/ 2\n2 15 200 127 files/ 4\ntitle 0 files/ 2\n"},
      {"a title leaving the file alone after a start ends",
       {{"TITLE", "2 keep"}},
       0,
       "title 0 files/ 2\n2 15 200 127 files/ 4\ntitle 0 files/ 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Game game = launch("", c.outcomes, {"2", "5"});
    EXPECT_EQ(game.run.status, c.status) << game.run.output;
    EXPECT_EQ(game.runs(), c.runs);
    if (c.status != 0) {
      EXPECT_NE(game.run.output.find("pelk: "), std::string::npos) << game.run.output;
    }
  }
}

// Each program's runs are counted apart, so a folder of input scripts or traces holds one file
// per run: the title's third run is "opener.3", the stage programs' second "sortie2.2".
TEST(Launcher, EachProgramsRunsAreNumbered) {
  const Game game = launch("", {{"TITLE", "1 2 0"}, {"OUTCOME_2", "clear"}, {"OUTCOME_5", "over"}}, {"2", "5"});
  ASSERT_EQ(game.run.status, 0) << game.run.output;
  EXPECT_EQ(readText(game.dir / "files" / "run-names.log"),
            "opener.1\nsortie2.1\nsortie5.1\nopener.2\nsortie2.2\nsortie5.2\nopener.3\n");
}

// The fullscreen choice goes from program to program through the file the launcher names in
// the files folder; one left by an earlier launcher is gone before the first program, and the
// launcher's is gone when it ends.
TEST(Launcher, TheFullscreenChoiceIsCarriedFromProgramToProgram) {
  const Game game =
      launch("", {{"TITLE", "1 0"}, {"OUTCOME_2", "over"}, {"TITLE_FULLSCREEN", "1"}}, {"2"},
             [](const fs::path& files) { std::ofstream(files / "pelk.fullscreen") << "fullscreen = 0\n"; });
  ASSERT_EQ(game.run.status, 0) << game.run.output;
  EXPECT_EQ(readText(game.dir / "files" / "fullscreen.log"),
            "opener none\nsortie2 fullscreen = 1\nopener fullscreen = 1\n");
  EXPECT_FALSE(fs::exists(game.dir / "files" / "pelk.fullscreen"));
}

TEST(Launcher, TheTitlesChoiceStartsANewGameOfThatManyPlayers) {
  const Game one = launch("", {{"TITLE", "1 0"}});
  ASSERT_EQ(one.run.status, 0) << one.run.output;
  EXPECT_EQ(readBytes(one.dir / "files" / "seen2-1"), words({1, 5, 0, 0, 2, 1, 1, 1, 0, 0}));
  EXPECT_FALSE(fs::exists(one.dir / "files" / "seen2-2"));
  EXPECT_EQ(readBytes(one.dir / "files" / "seen2-i"), words({3, 3, 2, 0, 0, 2, 0}));

  const Game two = launch("", {{"TITLE", "2 0"}});
  ASSERT_EQ(two.run.status, 0) << two.run.output;
  EXPECT_EQ(readBytes(two.dir / "files" / "seen2-1"), words({1, 5, 0, 0, 2, 1, 1, 1, 0, 0}));
  EXPECT_EQ(readBytes(two.dir / "files" / "seen2-2"), words({2, 0, 0, 0, 2, 1, 1, 1, 0, 1}));
  EXPECT_EQ(readBytes(two.dir / "files" / "seen2-i"), words({3, 3, 2, 0, 3, 2, 0}));

  // An exit writes no game's files.
  const Game none = launch("", {{"TITLE", "0"}});
  ASSERT_EQ(none.run.status, 0) << none.run.output;
  for (const char* name : {"$$i.$$$", "$$1.$$$", "$$2.$$$"})
    EXPECT_FALSE(fs::exists(none.dir / "files" / name)) << name;
}

// The title program is found beside the archive as well as in title/; with neither, a message
// and status 1, and no stage runs.
TEST(Launcher, TheTitleProgramBesideTheArchiveOrAMessage) {
  const Game beside = launch("", {{"TITLE", "0"}}, {"2"}, [](const fs::path& files) {
    fs::rename(files.parent_path() / "title" / "opener", files.parent_path() / "opener");
  });
  EXPECT_EQ(beside.run.status, 0) << beside.run.output;
  EXPECT_EQ(beside.runs(), "title 0 files/ 2\n");

  const Game none = launch("", {{"TITLE", "1"}}, {"2"},
                           [](const fs::path& files) { fs::remove(files.parent_path() / "title" / "opener"); });
  EXPECT_EQ(none.run.status, 1);
  EXPECT_NE(none.run.output.find("opener is neither in"), std::string::npos) << none.run.output;
  EXPECT_EQ(none.runs(), "");
}

// The real title with an archive that lacks "stage1.map", in a folder whose pelk.cfg still holds
// the two-player choice of an earlier run: it fails, and no stage starts on that old choice.
TEST(Launcher, AFailedRealTitleStartsNoStageOnAnEarlierChoice) {
  const fs::path dir = standInFolder({"2"});
  fs::remove(dir / "title" / "opener");
  fs::create_symlink(OPENER, dir / "title" / "opener");
  useArchive(dir, {{"stage1.map", {}}});
  std::vector<uint8_t> cfg = config(1, 1);
  cfg[30] = 2;
  writeBytes(dir / "files" / "pelk.cfg", cfg);
  const ProgramRun run = runProgram(shellWord(PELK_LAUNCHER) + " --files files",
                                    {{"PELK_GAME_DIR", dir.string()}, {"PELK_HOST", "headless"}}, dir);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("stage1.map"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("pelk: "), std::string::npos) << run.output;
  EXPECT_EQ(readText(dir / "files" / "runs.log"), "");
  EXPECT_EQ(readBytes(dir / "files" / "pelk.cfg")[30], 0) << "the choice was reset before the run";
}

TEST(Launcher, StagesGetTheDelayThenEffectsThenMusicAndTheFolder) {
  const Game game = launch("--players 1", {}, {"2"}, [](const fs::path& files) {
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
  EXPECT_EQ(readBytes(game.dir / "files" / "pelk.cfg")[34], 7);
}

TEST(Launcher, WritesTheDefaultConfigurationOnlyWhenThereIsNone) {
  const Game first = launch("--players 1", {});
  ASSERT_EQ(first.run.status, 0) << first.run.output;
  EXPECT_EQ(fs::file_size(first.dir / "files" / "pelk.cfg"), 100u);
  EXPECT_NE(first.run.output.find("pelk.cfg"), std::string::npos);

  const Game shortFile =
      launch("--players 1", {}, {"2"}, [](const fs::path& files) { std::ofstream(files / "pelk.cfg") << "short"; });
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
      {"clear goes on to the next stage",
       {{"OUTCOME_2", "clear"}, {"OUTCOME_5", "over"}},
       false,
       "2 15 200 127 files/ 4\n5 15 200 127 files/ 4\n"},
      {"the last stage cleared ends the game",
       {{"OUTCOME_2", "clear"}, {"OUTCOME_5", "clear"}},
       false,
       "2 15 200 127 files/ 4\n5 15 200 127 files/ 4\n"},
      {"game over or Esc goes to the start", {{"OUTCOME_2", "over"}}, false, "2 15 200 127 files/ 4\n"},
      {"a failure stops the launcher", {{"OUTCOME_2", "fail"}}, true, "2 15 200 127 files/ 4\n"},
      {"a program the host ended stops it", {{"OUTCOME_2", "host"}}, false, "2 15 200 127 files/ 4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Game game = launch("--players 1", c.outcomes, {"2", "5"});
    EXPECT_EQ(game.run.status != 0, c.failed) << game.run.output;
    EXPECT_EQ(game.runs(), c.runs);
    if (c.failed) {
      EXPECT_NE(game.run.output.find("stand-in failure"), std::string::npos);
    }
  }
}

// Stage 5's rows: cleared, it hands over to sortie6, or, without sortie6, the game ends and the
// launcher goes back to the start; game over or Esc in stage 5 goes back to the start at once.
TEST(Launcher, StageFiveClearedGoesOnToStageSixOrEndsTheGame) {
  struct Case {
    const char* name;
    std::vector<std::string> stages;
    std::map<std::string, std::string> outcomes;
    const char* runs;
  };
  const Case cases[] = {
      {"cleared goes on to sortie6",
       {"2", "5", "6"},
       {{"OUTCOME_2", "clear"}, {"OUTCOME_5", "clear"}, {"OUTCOME_6", "over"}},
       "2 15 200 127 files/ 4\n5 15 200 127 files/ 4\n6 15 200 127 files/ 4\n"},
      {"cleared without sortie6 ends the game",
       {"2", "5"},
       {{"OUTCOME_2", "clear"}, {"OUTCOME_5", "clear"}},
       "2 15 200 127 files/ 4\n5 15 200 127 files/ 4\n"},
      {"game over goes to the start",
       {"2", "5", "6"},
       {{"OUTCOME_2", "clear"}, {"OUTCOME_5", "over"}},
       "2 15 200 127 files/ 4\n5 15 200 127 files/ 4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Game game = launch("--players 1", c.outcomes, c.stages);
    EXPECT_EQ(game.run.status, 0) << game.run.output;
    EXPECT_EQ(game.runs(), c.runs);
  }
  // What sortie5 left is what sortie6 is given: the files of the stage-5 clear.
  const Game game =
      launch("--players 1", {{"OUTCOME_2", "clear"}, {"OUTCOME_5", "clear"}, {"OUTCOME_6", "over"}}, {"2", "5", "6"});
  const std::vector<uint8_t> handedOver = readBytes(game.dir / "files" / "seen6-i");
  ASSERT_EQ(handedOver.size(), 29u);
  EXPECT_EQ(handedOver.back(), '5');
}

// Without stage 5's program in the folder, a clear of stage 2 goes on to stage 6, whose clear ('6' its
// digit) is the game's end and brings the title back; a clear that carries another stage's digit
// is no clear of stage 6.
TEST(Launcher, AStageNotBuiltIsSkippedAndAfterStageSixComesTheStart) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> outcomes;
    const char* runs;
  };
  const Case cases[] = {
      {"2 cleared, then 6",
       {{"TITLE", "1 0"}, {"OUTCOME_2", "clear"}, {"OUTCOME_6", "over"}},
       "title 0 files/ 2\n2 15 200 127 files/ 4\n6 15 200 127 files/ 4\ntitle 0 files/ 2\n"},
      {"6 cleared: the title again",
       {{"TITLE", "2 0"}, {"OUTCOME_2", "clear"}, {"OUTCOME_6", "clear"}},
       "title 0 files/ 2\n2 15 200 127 files/ 4\n6 15 200 127 files/ 4\ntitle 0 files/ 2\n"},
      {"2 not cleared: no 6",
       {{"TITLE", "1 0"}, {"OUTCOME_2", "over"}},
       "title 0 files/ 2\n2 15 200 127 files/ 4\ntitle 0 files/ 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Game game = launch("", c.outcomes, {"2", "6"});
    EXPECT_EQ(game.run.status, 0) << game.run.output;
    EXPECT_EQ(game.runs(), c.runs);
  }
  // --players skips the title: one game through 2 and 6, then the launcher ends, the clear's
  // files left with stage 6's digit.
  const Game players = launch("--players 2", {{"OUTCOME_2", "clear"}, {"OUTCOME_6", "clear"}}, {"2", "6"});
  EXPECT_EQ(players.run.status, 0) << players.run.output;
  EXPECT_EQ(players.runs(), "2 15 200 127 files/ 4\n6 15 200 127 files/ 4\n");
  const std::vector<uint8_t> handover = readBytes(players.dir / "files" / "$$i.$$$");
  ASSERT_EQ(handover.size(), 29u);
  EXPECT_EQ(handover.back(), '6');
  EXPECT_EQ(readBytes(players.dir / "files" / "seen6-i").back(), '2') << "stage 6 got stage 2's clear";
}

TEST(Launcher, HelpIsUsageAndSuccessAndAnUnknownArgumentIsAnError) {
  const fs::path dir = freshDirectory();
  for (const char* help : {"--help", "-h"}) {
    const ProgramRun run = runProgram(shellWord(PELK_LAUNCHER) + " " + help, {}, dir);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.rfind("usage: pelk", 0), 0u) << run.output;
  }
  const ProgramRun bad = runProgram(shellWord(PELK_LAUNCHER) + " --plyers 2", {}, dir);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("unknown argument --plyers"), std::string::npos) << bad.output;
  EXPECT_TRUE(fs::is_empty(dir)) << "neither writes a file";
}

// Without the first stage's program there is no game: a message and a failure, not a silent
// success. Once a stage has run, the end of the stages built so far is the game's end.
TEST(Launcher, AMissingFirstStageIsAFailureAndAMissingLaterStageTheEnd) {
  const Game none = launch("--players 1", {}, {});
  EXPECT_EQ(none.run.status, 1);
  EXPECT_NE(none.run.output.find("sortie2 is neither in"), std::string::npos) << none.run.output;

  const Game one = launch("--players 1", {{"OUTCOME_2", "clear"}}, {"2"});
  EXPECT_EQ(one.run.status, 0) << one.run.output;
  EXPECT_EQ(one.runs(), "2 15 200 127 files/ 4\n");
}

// A game folder for the real stage programs, each started through a wrapper beside it (the
// launcher takes a program there before the one in its build folder), with each program run's
// input script in scripts/ and its trace in traces/. Stage 2 has no script, so only its boss
// comes; the frame delay of 1 makes a stage take a fraction of its time.
class RealStages {
 public:
  RealStages() {
    fs::create_directories(dir / "files");
    fs::create_directories(dir / "scripts");
    fs::create_directories(dir / "traces");
    useArchive(dir, kEmptyScript);
    std::vector<uint8_t> cfg = config(0, 1);
    const std::vector<uint8_t> settings = words({0, 1, 127, 200});  // title choice, delay, music, effects
    std::copy(settings.begin(), settings.end(), cfg.begin() + 30);
    writeBytes(dir / "files" / "pelk.cfg", cfg);
  }

  // The wrapper `program` does `before`, runs the real program with the launcher's arguments,
  // does `after` and ends as the program did. Those lines may `keep NAME`: copy each hand-over
  // file there is to files/NAME-i, NAME-1 and NAME-2; `give NAME`: copy each of the game
  // folder's NAME-i, NAME-1 and NAME-2 there is over the hand-over file; or `word WORD VALUE`:
  // write VALUE (below 256) into that word of "$$i.$$$".
  void wrap(const std::string& program, const std::string& before, const std::string& after = "") const {
    std::ofstream script(dir / program);
    script << R"(#!/bin/sh
files=$4
keep() { for f in i 1 2; do h="$files\$\$$f.\$\$\$"; if [ -f "$h" ]; then cp "$h" "$files$1-$f"; fi; done; }
give() { for f in i 1 2; do if [ -f "$1-$f" ]; then cp "$1-$f" "$files\$\$$f.\$\$\$"; fi; done; }
word() { printf "\\$(printf %03o "$2")\000\000\000" | dd of="$files\$\$i.\$\$\$" bs=1 seek=$(($1 * 4)) conv=notrunc 2>/dev/null; }
)" << before
           << "\n"
           << shellWord(stageProgramPath(program)) << " \"$@\"\nstatus=$?\n"
           << after << "\nexit $status\n";
    script.close();
    fs::permissions(dir / program, fs::perms::owner_all);
  }

  // A file of the game folder that a wrapper's `give` hands over.
  void place(const std::string& name, const std::vector<uint8_t>& bytes) const { writeBytes(dir / name, bytes); }

  ProgramRun play(int players, const std::map<std::string, std::string>& scripts) const {
    for (const auto& [name, script] : scripts) std::ofstream(dir / "scripts" / name) << script;
    return runProgram(shellWord(PELK_LAUNCHER) + " --players " + std::to_string(players) + " --files files",
                      {{"PELK_GAME_DIR", dir.string()},
                       {"PELK_HOST", "headless"},
                       {"PELK_INPUT", (dir / "scripts").string() + "/"},
                       {"PELK_TRACE", (dir / "traces").string() + "/"},
                       {"PELK_RUN_LIMIT", "200"}},
                      dir);
  }

  // The program runs there were, by name ("sortie2.1 sortie5.1").
  std::string runs() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& trace : fs::directory_iterator(dir / "traces"))
      names.push_back(trace.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : " ") + name;
    return list;
  }

  // Whether the run's trace shows Esc ending it: the key pressed, then status 0 after the end's
  // fades, long before the run limit.
  bool endedByEsc(const std::string& run) const {
    const std::string trace = readText(dir / "traces" / run);
    const double esc = traceTime(trace, "input press esc"), end = traceTime(trace, "end status 0");
    return esc > 0 && end > esc && end < esc + 5;
  }

  std::vector<uint8_t> kept(const std::string& name) const { return readBytes(dir / "files" / name); }
  bool handoverLeft() const { return ::handoverLeft(dir / "files"); }

  const fs::path dir = freshDirectory();
};

// Each ship type's best weapons, which a wrapper gives ships that only stand and fire: a new
// game's ships alone do not outlast stage 2's boss.
const std::vector<uint8_t> kPoweredShip1 = words({1, 13, 4, 0, 0, 3, 4, 3, 0, 0});
const std::vector<uint8_t> kPoweredShip2 = words({2, 5, 4, 0, 0, 3, 4, 3, 0, 1});

// The input of ships that stay where they start and fire until `untilMs`: from 1.2 s each player
// taps the fire key (Alt, X) every 40 ms, and from `bombsFromMs` on presses the bomb key (Ctrl,
// Z) once every `bombEveryMs`, which also brings a ship back on a credit once its lives are gone.
std::string firingShips(int players, int untilMs, int bombsFromMs, int bombEveryMs) {
  std::string input;
  const auto tap = [&input, players](int ms, const char* key1, const char* key2) {
    for (const char* action : {" press ", " release "}) {
      const std::string when = scriptTime(action[1] == 'p' ? ms : ms + 10);
      input += when + action + key1 + "\n";
      if (players == 2) input += when + action + key2 + "\n";
    }
  };
  for (int ms = 1200; ms < untilMs; ms += 40) {
    tap(ms, "lalt", "x");
    if (ms >= bombsFromMs && (ms - bombsFromMs) % bombEveryMs == 0) tap(ms + 20, "lctrl", "z");
  }
  return input;
}

// The real programs in turn: sortie2 is cleared, then sortie5 starts from the files sortie2 left
// and Esc ends the game; pelk exits 0. sortie2's wrapper gives the new game's ship stage 2's full
// power, nine lives and nine credits; sortie5's keeps a copy of what it is given.
TEST(Launcher, TheRealStagesHandOverFromTwoToFiveAndEscEndsTheGame) {
  const RealStages game;
  game.place("powered-i", words({9, 9, 2, 0, 0, 2, 0}));
  game.place("powered-1", kPoweredShip1);
  game.wrap("sortie2", "give powered");
  game.wrap("sortie5", "keep seen5");
  const ProgramRun run =
      game.play(1, {{"sortie2.1", firingShips(1, 200000, 2000, 2000)}, {"sortie5.1", "3 press esc\n"}});
  ASSERT_EQ(run.status, 0) << run.output;
  // sortie5 was given stage 2's clear: the seven words with the lives, bombs and score it left,
  // then '2', and player 1's ship.
  const std::vector<uint8_t> handedOver = game.kept("seen5-i");
  ASSERT_EQ(handedOver.size(), 29u) << "sortie2 did not clear the stage";
  EXPECT_EQ(handedOver[28], '2');
  EXPECT_GT(wordAt(handedOver, 1), 0) << "player 1's lives";
  EXPECT_GT(wordAt(handedOver, 3), 0) << "player 1's score";
  EXPECT_EQ(game.kept("seen5-1").size(), 40u);
  EXPECT_FALSE(fs::exists(game.dir / "files" / "seen5-2"));
  // Esc in stage 5 ends the game: no hand-over file is left, and with --players no title comes.
  EXPECT_TRUE(game.endedByEsc("sortie5.1"));
  EXPECT_FALSE(game.handoverLeft());
  EXPECT_EQ(game.runs(), "sortie2.1 sortie5.1");
}

// A two-player game through the three real stages: both ships clear stage 2 and stage 5 (the
// level's real script) by firing and bombing, stage 6 gets byte for byte what stage 5 left, and
// Esc there ends the game. With no title program in the folder the launcher then ends, with 0.
// Ships that only stand and fire do not outlast either stage as they come: sortie2's wrapper
// gives both their best weapons and the game nine lives each and nine credits; sortie5's keeps
// what it is given, then does the same, keeping the scores, and keeps what sortie5 leaves;
// sortie6's keeps what it is given.
TEST(Launcher, TwoPlayersClearTheRealStagesTwoAndFiveAndStageSixGetsTheirFiles) {
  const RealStages game;
  game.place("powered-i", words({9, 9, 2, 0, 9, 2, 0}));
  for (const char* name : {"powered-1", "armed-1"}) game.place(name, kPoweredShip1);
  for (const char* name : {"powered-2", "armed-2"}) game.place(name, kPoweredShip2);
  game.wrap("sortie2", "give powered");
  game.wrap("sortie5", "keep given5; give armed; word 0 9; word 1 9; word 4 9", "keep left5");
  game.wrap("sortie6", "keep given6");
  const ProgramRun run = game.play(2, {{"sortie2.1", firingShips(2, 200000, 2000, 2000)},
                                       {"sortie5.1", firingShips(2, 120000, 11000, 1000)},
                                       {"sortie6.1", "3 press esc\n"}});
  ASSERT_EQ(run.status, 0) << run.output;

  // Stage 2's clear reached stage 5 with both ships, each player having scored.
  const std::vector<uint8_t> given5 = game.kept("given5-i");
  ASSERT_EQ(given5.size(), 29u) << "sortie2 did not clear the stage";
  EXPECT_EQ(given5[28], '2');
  for (int player = 0; player < 2; ++player) {
    SCOPED_TRACE("player " + std::to_string(player + 1));
    EXPECT_GT(wordAt(given5, 3 + 3 * player), 0) << "the score in stage 2";
    EXPECT_EQ(game.kept("given5-" + std::to_string(player + 1)).size(), 40u);
  }

  // Stage 5's clear: the game record with the stage's digit, both ships' files.
  const std::vector<uint8_t> left5 = game.kept("left5-i");
  ASSERT_EQ(left5.size(), 29u) << "sortie5 did not clear the stage";
  EXPECT_EQ(left5[28], 0x35);
  for (int player = 0; player < 2; ++player) {
    SCOPED_TRACE("player " + std::to_string(player + 1));
    EXPECT_GT(wordAt(left5, 1 + 3 * player), 0) << "lives";
    EXPECT_GT(wordAt(left5, 3 + 3 * player), wordAt(given5, 3 + 3 * player)) << "the score grew in stage 5";
  }
  for (const char* name : {"-i", "-1", "-2"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> left = game.kept(std::string("left5") + name);
    if (name[1] != 'i') {
      EXPECT_EQ(left.size(), 40u);
    }
    EXPECT_EQ(game.kept(std::string("given6") + name), left) << "stage 6 got what stage 5 left";
  }
  // Esc in stage 6 ends the game: no hand-over file is left, and each program ran once.
  EXPECT_TRUE(game.endedByEsc("sortie6.1"));
  EXPECT_FALSE(game.handoverLeft());
  EXPECT_EQ(game.runs(), "sortie2.1 sortie5.1 sortie6.1");
}

// The real stage program, started by the launcher with PELK_GAME_DIR set, starts and runs until
// its run limit (status 91, which ends the launcher with 0), instead of refusing the setting.
TEST(Launcher, TheGameFolderSettingDoesNotReachTheStageProgram) {
  const fs::path dir = freshDirectory();
  fs::create_symlink(SORTIE2, dir / "sortie2");
  fs::create_symlink(PELK_ARCHIVE, dir / "tavrel.res");
  const ProgramRun run = runProgram(shellWord(PELK_LAUNCHER) + " --players 1",
                                    {{"PELK_GAME_DIR", dir.string()},
                                     {"PELK_HOST", "headless"},
                                     {"PELK_RUN_LIMIT", "1"},
                                     {"PELK_TRACE", (dir / "trace.txt").string()}},
                                    dir);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(readText(dir / "trace.txt").find("end status 91"), std::string::npos) << run.output;
}

// The real title program, found in title/ and given the token, starts and runs until its run
// limit, which ends the launcher with 0.
TEST(Launcher, TheRealTitleTakesTheTokenAndItsRunLimitEndsTheLauncher) {
  const fs::path dir = freshDirectory();
  fs::create_directories(dir / "title");
  fs::create_symlink(OPENER, dir / "title" / "opener");
  fs::create_symlink(SORTIE2, dir / "sortie2");
  fs::create_symlink(PELK_ARCHIVE, dir / "tavrel.res");
  const ProgramRun run = runProgram(shellWord(PELK_LAUNCHER),
                                    {{"PELK_GAME_DIR", dir.string()},
                                     {"PELK_HOST", "headless"},
                                     {"PELK_RUN_LIMIT", "1"},
                                     {"PELK_TRACE", (dir / "trace.txt").string()}},
                                    dir);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(readText(dir / "trace.txt").find("end status 91"), std::string::npos) << run.output;
}

// A second launcher (or the setup program) in a folder another holds says so, ends non-zero
// and touches nothing: no pelk.cfg, no new game's files, no stage run.
TEST(Launcher, AnotherProgramInTheFilesFolderStopsItBeforeAnything) {
  const fs::path dir = standInFolder({"2"});
  pc::FolderLock other;
  ASSERT_EQ(other.take((dir / "files").string()), pc::FolderLock::Result::taken);
  const ProgramRun run =
      runProgram(shellWord(PELK_LAUNCHER) + " --files files", {{"PELK_GAME_DIR", dir.string()}}, dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("another game or setup program is running in files/"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_empty(dir / "files"));
}

// Starts the launcher for one player in `dir`, its files in files/, whose stand-in stage 2 waits
// for a signal; returns the launcher's pid once the stage waits. The stand-in notes when it is
// waiting; a launcher that ended first has failed, and -1 comes back.
pid_t startLauncherWithAWaitingStage(const fs::path& dir) {
  const pid_t launcher = ::fork();
  if (launcher < 0) {
    ADD_FAILURE() << "fork failed";
    return -1;
  }
  if (launcher == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    if (::chdir(dir.c_str()) != 0) _exit(126);
    ::setenv("PELK_GAME_DIR", dir.c_str(), 1);
    ::setenv("OUTCOME_2", "wait", 1);
    ::execl(PELK_LAUNCHER, PELK_LAUNCHER, "--players", "1", "--files", "files", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  for (int i = 0; i < 6000 && !fs::exists(dir / "files" / "waiting"); ++i) {
    if (::waitpid(launcher, &status, WNOHANG) == launcher) {
      ADD_FAILURE() << "the launcher ended before its stage waited";
      return -1;
    }
    ::usleep(10000);
  }
  return launcher;
}

// A launcher killed outright cannot pass anything on: its stage plays on, and holds the folder
// the launcher held. A second launcher there says another game is running and touches nothing;
// once the orphaned stage has ended, the folder is free again.
TEST(Launcher, AKilledLaunchersStageStillHoldsTheFolder) {
  const fs::path dir = standInFolder({"2"});
  const fs::path files = dir / "files";
  const pid_t launcher = startLauncherWithAWaitingStage(dir);
  ASSERT_GT(launcher, 0);
  int status = 0;
  ASSERT_EQ(::kill(launcher, SIGKILL), 0);
  ASSERT_EQ(::waitpid(launcher, &status, 0), launcher);
  const pid_t stage = std::stoi(readText(files / "stage.pid"));

  std::map<std::string, std::string> before;
  for (const fs::directory_entry& entry : fs::directory_iterator(files))
    before[entry.path().filename().string()] = readText(entry.path());
  const ProgramRun second =
      runProgram(shellWord(PELK_LAUNCHER) + " --players 1 --files files", {{"PELK_GAME_DIR", dir.string()}}, dir);
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.output.find("another game or setup program is running in files/"), std::string::npos)
      << second.output;
  std::map<std::string, std::string> after;
  for (const fs::directory_entry& entry : fs::directory_iterator(files))
    after[entry.path().filename().string()] = readText(entry.path());
  EXPECT_EQ(after, before);

  ASSERT_EQ(::kill(stage, SIGTERM), 0);
  pc::FolderLock lock;
  pc::FolderLock::Result taken = pc::FolderLock::Result::busy;
  for (int i = 0; i < 6000 && taken == pc::FolderLock::Result::busy; ++i) {
    taken = lock.take(files.string());
    if (taken == pc::FolderLock::Result::busy) ::usleep(10000);
  }
  EXPECT_EQ(taken, pc::FolderLock::Result::taken) << "the folder is free once the stage has ended";
  EXPECT_EQ(readText(files / "signalled"), "TERM\n");
}

// SIGTERM, SIGINT or SIGHUP to the launcher reach the stage program running, which ends; the
// launcher waits for it and ends with 128 + the signal's number, starting no further stage.
TEST(Launcher, AStopSignalIsPassedToTheStageProgramAndEndsTheGame) {
  const struct {
    int signal;
    const char* name;
  } cases[] = {{SIGTERM, "TERM"}, {SIGINT, "INT"}, {SIGHUP, "HUP"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = standInFolder({"2", "5"});
    const fs::path files = dir / "files";
    const pid_t launcher = startLauncherWithAWaitingStage(dir);
    ASSERT_GT(launcher, 0);
    int status = 0;
    ASSERT_TRUE(fs::exists(files / "waiting"));
    ASSERT_EQ(::kill(launcher, c.signal), 0);
    ASSERT_EQ(::waitpid(launcher, &status, 0), launcher);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
    EXPECT_EQ(readText(files / "signalled"), std::string(c.name) + "\n") << "the stage program got the signal";
    EXPECT_EQ(readText(files / "runs.log"), "2 15 200 127 files/ 4\n") << "and no stage came after";
  }
}

}  // namespace

namespace {

// A game folder with the real title and stage 2, each run with its own input script from
// scripts/ and its trace in traces/. sortie2 is started through a wrapper that notes its
// arguments and keeps the ship files it was given, then becomes the real program.
struct RealGame {
  fs::path dir;
  ProgramRun run;
  std::string trace(const std::string& name) const { return readText(dir / "traces" / name); }
};

RealGame playRealGame(const std::map<std::string, std::string>& scripts) {
  RealGame game;
  game.dir = freshDirectory();
  const fs::path& dir = game.dir;
  for (const char* folder : {"title", "files", "scripts", "traces"}) fs::create_directories(dir / folder);
  fs::create_symlink(OPENER, dir / "title" / "opener");
  fs::create_symlink(PELK_ARCHIVE, dir / "tavrel.res");
  std::ofstream(dir / "sortie2") << "#!/bin/sh\necho \"$@\" >> files/sortie2-arguments\n"
                                    "cp 'files/$$1.$$$' files/seen-1; cp 'files/$$2.$$$' files/seen-2\n"
                                    "exec " +
                                        shellWord(SORTIE2) + " \"$@\"\n";
  fs::permissions(dir / "sortie2", fs::perms::owner_all);
  std::vector<uint8_t> cfg = config(1, 1);
  const std::vector<uint8_t> title = words({0, 15, 127, 200});
  std::copy(title.begin(), title.end(), cfg.begin() + 30);
  writeBytes(dir / "files" / "pelk.cfg", cfg);
  for (const auto& [name, script] : scripts) std::ofstream(dir / "scripts" / name) << script;
  game.run = runProgram(shellWord(PELK_LAUNCHER) + " --files files",
                        {{"PELK_GAME_DIR", dir.string()},
                         {"PELK_HOST", "headless"},
                         {"PELK_RUN_LIMIT", "60"},
                         {"PELK_INPUT", (dir / "scripts").string() + "/"},
                         {"PELK_TRACE", (dir / "traces").string() + "/"}},
                        dir);
  return game;
}

bool endedWith(const std::string& trace, int status) {
  return trace.find("end status " + std::to_string(status) + "\n") != std::string::npos;
}

}  // namespace

// The whole game with the real programs: the title's options set speed 12 (three Rights from 15)
// and music 91 (twelve Lefts from 127) and two players start; stage 2 gets those values and both
// ships; its Esc brings the title back, whose exit ends the launcher with 0.
TEST(Launcher, TheRealTitleStartsTheRealStageAndComesBackAfterIt) {
  std::string options =
      typedKeys({"down", "down", "enter"}) + typedKeys({"right", "right", "right", "down", "down"}, 3.0);
  for (int left = 0; left < 12; ++left) options += typedKeys({"left"}, 4.0 + 0.2 * left);
  options += typedKeys({"esc", "up", "enter"}, 7.0);
  const RealGame game = playRealGame({{"opener.1", options},
                                      {"sortie2.1", "4 press esc\n"},
                                      {"opener.2", typedKeys({"down", "down", "down", "enter"})}});
  EXPECT_EQ(game.run.status, 0) << game.run.output;
  EXPECT_EQ(readText(game.dir / "files" / "sortie2-arguments"), "12 200 91 files/\n");
  EXPECT_EQ(readBytes(game.dir / "files" / "seen-1"), words({1, 5, 0, 0, 2, 1, 1, 1, 0, 0}));
  EXPECT_EQ(readBytes(game.dir / "files" / "seen-2"), words({2, 0, 0, 0, 2, 1, 1, 1, 0, 1}));
  EXPECT_TRUE(endedWith(game.trace("opener.1"), 0));
  EXPECT_TRUE(endedWith(game.trace("sortie2.1"), 0));
  const std::string last = game.trace("opener.2");
  EXPECT_TRUE(endedWith(last, 0));
  EXPECT_NE(last.find("mode 03h"), std::string::npos) << "the exit goes back to text mode";
  EXPECT_FALSE(fs::exists(game.dir / "traces" / "opener.3"));
  EXPECT_FALSE(fs::exists(game.dir / "traces" / "sortie2.2"));
}

// The stage's window closed ends the whole game at once with 0: no title again.
TEST(Launcher, ClosingTheRealStagesWindowEndsTheGame) {
  const RealGame game = playRealGame({{"opener.1", typedKeys({"enter"})}, {"sortie2.1", "4 close\n"}});
  EXPECT_EQ(game.run.status, 0) << game.run.output;
  EXPECT_TRUE(endedWith(game.trace("sortie2.1"), 90));
  EXPECT_FALSE(fs::exists(game.dir / "traces" / "opener.2"));
}

namespace {

// A game folder as the build tree lays it out: the archive, the title in title/, stage 2 in
// sortie2/ and the setup program in setup/.
fs::path builtGameFolder() {
  const fs::path dir = freshDirectory() / "game";
  for (const char* folder : {"title", "sortie2", "setup"}) fs::create_directories(dir / folder);
  fs::create_symlink(OPENER, dir / "title" / "opener");
  fs::create_symlink(SORTIE2, dir / "sortie2" / "sortie2");
  fs::create_symlink(KEY_PROGRAM, dir / "setup" / "key");
  fs::create_symlink(PELK_ARCHIVE, dir / "tavrel.res");
  return dir;
}

// Every name in a folder and below it, sorted.
std::vector<std::string> listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
    names.push_back(fs::relative(entry.path(), dir).string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// The README's example of one script and trace per program run, as written, from a folder of the
// player's own with relative names: the programs run in the game folder, yet read their scripts
// and write their traces here, and nothing is written anywhere else.
TEST(Launcher, TheReadmesPerRunExampleWorksWithRelativeNames) {
  const fs::path game = builtGameFolder();
  const fs::path here = game.parent_path() / "here";
  for (const char* folder : {"scripts", "traces", "shots"}) fs::create_directories(here / folder);
  std::ofstream(here / "scripts" / "opener.1") << "1.0 press enter\n";
  std::ofstream(here / "scripts" / "sortie2.1") << "4 press esc\n";
  std::ofstream(here / "scripts" / "opener.2") << typedKeys({"down", "down", "down", "enter"});
  const std::vector<std::string> gameBefore = listing(game);
  const ProgramRun run = runProgram(shellWord(PELK_LAUNCHER),
                                    {{"PELK_GAME_DIR", game.string()},
                                     {"PELK_HOST", "headless"},
                                     {"PELK_INPUT", "scripts/"},
                                     {"PELK_TRACE", "traces/"},
                                     {"PELK_SCREENSHOTS", "2:shots/a.png"},
                                     {"PELK_RUN_LIMIT", "60"}},
                                    here);
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* trace : {"opener.1", "sortie2.1", "opener.2"})
    EXPECT_TRUE(endedWith(readText(here / "traces" / trace), 0)) << trace << "\n" << run.output;
  EXPECT_TRUE(fs::exists(here / "shots" / "a.png"));
  // The game folder gains only the pelk.cfg the launcher writes; the player's folder only the
  // traces and the screenshot.
  std::vector<std::string> gameAfter = listing(game);
  gameAfter.erase(std::remove(gameAfter.begin(), gameAfter.end(), "pelk.cfg"), gameAfter.end());
  EXPECT_EQ(gameAfter, gameBefore);
  EXPECT_EQ(listing(here), (std::vector<std::string>{"scripts", "scripts/opener.1", "scripts/opener.2",
                                                     "scripts/sortie2.1", "shots", "shots/a.png", "traces",
                                                     "traces/opener.1", "traces/opener.2", "traces/sortie2.1"}));
}

// pelk --setup runs key in the files folder: the keys it saves there (1P's Fire on Space) are the
// keys the next game plays with, and key says where it saved them. Before, Space fired nothing.
TEST(Launcher, SetupSavesTheKeysTheNextGamePlays) {
  const fs::path game = builtGameFolder();
  const fs::path files = game.parent_path() / "files";
  fs::create_directories(files);
  const fs::path scripts = game.parent_path() / "scripts";
  fs::create_directories(scripts);
  // Main menu: Keys (three up from Music), player 1, Fire (four down), Space, back, Save.
  std::ofstream(scripts / "key.1") << typedKeys({"up", "up", "up", "enter", "enter", "down", "down", "down", "down",
                                                 "enter", "space", "esc", "up", "up", "up", "up", "enter"});
  // Stage 2 with Space tapped once the ship is the player's, then Esc.
  std::string fire;
  for (int i = 0; i < 65; ++i)
    fire += scriptTime(3000 + 200 * i) + " press space\n" + scriptTime(3000 + 200 * i + 40) + " release space\n";
  fire += "17 press esc\n";
  std::ofstream(scripts / "sortie2.1") << fire;
  const std::map<std::string, std::string> settings = {{"PELK_GAME_DIR", game.string()},
                                                       {"PELK_HOST", "headless"},
                                                       {"PELK_INPUT", "scripts/"},
                                                       {"PELK_TRACE", "traces/"},
                                                       {"PELK_RUN_LIMIT", "60"}};
  // The shots of a game on the keys the folder holds: voice 7 is theirs.
  const auto shots = [&] {
    fs::remove_all(game.parent_path() / "traces");
    fs::create_directories(game.parent_path() / "traces");
    const ProgramRun played =
        runProgram(shellWord(PELK_LAUNCHER) + " --players 1 --files files", settings, game.parent_path());
    EXPECT_EQ(played.status, 0) << played.output;
    int fired = 0;
    for (const SoundStart& s : soundStarts(readText(game.parent_path() / "traces" / "sortie2.1")))
      fired += s.voice == 7 ? 1 : 0;
    return fired;
  };
  EXPECT_EQ(shots(), 0) << "the default keys fire with Alt";
  const ProgramRun setup =
      runProgram(shellWord(PELK_LAUNCHER) + " --setup --files files", settings, game.parent_path());
  EXPECT_EQ(setup.status, 0) << setup.output;
  EXPECT_NE(setup.output.find("key: saved " + fs::canonical(files).string() + "/pelk.cfg"), std::string::npos)
      << setup.output;
  ASSERT_EQ(readBytes(files / "pelk.cfg").at(8 + 4), 0x39) << "1P's Fire on Space";
  EXPECT_GT(shots(), 0);
  EXPECT_FALSE(fs::exists(game / "pelk.cfg"));
}

// With no display and no PELK_HOST the first program says so, naming the way out, and the
// launcher stops there with its status: no second program run. Headless still plays.
TEST(Launcher, NoDisplayStopsTheGameWithAMessage) {
  const fs::path game = builtGameFolder();
  const fs::path traces = game.parent_path() / "traces";
  fs::create_directories(traces);
  const ProgramRun run =
      runProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u PELK_HOST -u SDL_VIDEODRIVER " + shellWord(PELK_LAUNCHER),
                 {{"PELK_GAME_DIR", game.string()}, {"PELK_TRACE", traces.string() + "/"}, {"PELK_RUN_LIMIT", "20"}},
                 game.parent_path());
  EXPECT_EQ(run.status, 93) << run.output;
  EXPECT_NE(run.output.find("opener: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("PELK_HOST=headless"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(traces / "opener.2"));
  EXPECT_FALSE(fs::exists(traces / "sortie2.1"));
  const ProgramRun headless = runProgram(
      "env -u DISPLAY -u WAYLAND_DISPLAY " + shellWord(PELK_LAUNCHER),
      {{"PELK_GAME_DIR", game.string()}, {"PELK_HOST", "headless"}, {"PELK_RUN_LIMIT", "1"}}, game.parent_path());
  EXPECT_EQ(headless.status, 0) << headless.output;
}

// PELK_GAME_DIR exported in the player's shell is the launcher's: key and a stage program started
// by hand from that shell ignore it and start, key saving in its own current folder.
TEST(Launcher, TheGameFolderSettingIsHarmlessToKeyAndTheStages) {
  const fs::path game = builtGameFolder();
  const fs::path here = game.parent_path() / "here";
  fs::create_directories(here);
  std::ofstream(here / "input.txt") << typedKeys({"up", "enter"});  // Save from the main menu
  const ProgramRun key = runProgram(shellWord(KEY_PROGRAM),
                                    {{"PELK_GAME_DIR", game.string()},
                                     {"PELK_HOST", "headless"},
                                     {"PELK_INPUT", "input.txt"},
                                     {"PELK_RUN_LIMIT", "20"}},
                                    here);
  EXPECT_EQ(key.status, 0) << key.output;
  EXPECT_TRUE(fs::exists(here / "pelk.cfg")) << key.output;
  EXPECT_FALSE(fs::exists(game / "pelk.cfg"));
  const fs::path dir = gameFolder();
  const ProgramRun stage = play("sortie2", dir, "3 press esc\n", "15 200 127 ./", {{"PELK_GAME_DIR", game.string()}});
  EXPECT_EQ(stage.status, 0) << stage.output;
}
