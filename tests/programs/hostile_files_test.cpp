// sortie2 given things that are not files where it reads and writes its files: each is refused
// with a message and a non-zero status before the game starts, and none hangs it. A link where
// the audio capture goes is left as it is. The launcher's folders given relative
// to where it was started still reach the programs it runs in the game folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/programs/run_program.h"
#include "tests/programs/stage_folder.h"

namespace fs = std::filesystem;

namespace {

// A program that waits for ever is ended after this long and shows as status 124: a hang, not a
// measure of speed.
const std::string kHangGuard = "timeout -s KILL 60 ";

struct Hostile {
  const char* what;
  void (*make)(const fs::path& at);
};
const Hostile kHostile[] = {
    {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }},
    {"/dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
};

struct Input {
  const char* file;  // its name in the game folder
  std::map<std::string, std::string> settings;
  const char* message;  // what the message names
};
const Input kInputs[] = {
    {"pelk.cfg", {}, "pelk.cfg"},
    {"tavrel.res", {}, "tavrel.res"},
    {"$$i.$$$", {}, "$$i.$$$"},
    {"hostile", {{"PELK_SETTINGS", "hostile"}}, "/hostile cannot be read"},
    {"hostile", {{"PELK_INPUT", "hostile"}}, "PELK_INPUT: /"},
};

TEST(HostileFiles, AFifoAFolderOrDevZeroInPlaceOfAnInputFileIsRefusedAtOnce) {
  for (const Input& input : kInputs)
    for (const Hostile& hostile : kHostile) {
      const fs::path dir = gameFolder();
      fs::remove(dir / input.file);
      hostile.make(dir / input.file);
      const ProgramRun run = play("sortie2", dir, "", "15 200 127 ./", input.settings, kHangGuard);
      const std::string label = std::string(input.file) + " as " + hostile.what;
      EXPECT_NE(run.status, 124) << label << ": hangs";
      EXPECT_NE(run.status, 0) << label << "\n" << run.output;
      EXPECT_NE(run.output.find(input.message), std::string::npos) << label << "\n" << run.output;
      EXPECT_EQ(readText(dir / "trace.txt").find("mode 13h"), std::string::npos) << label;
    }
}

// A ship's file that cannot be read is only a warning (the ship keeps its new values); it still
// must not hang the start-up.
TEST(HostileFiles, AShipFileThatIsAFifoWarnsAndTheStageStarts) {
  const fs::path dir = gameFolder();
  fs::remove(dir / "$$1.$$$");
  ASSERT_EQ(::mkfifo((dir / "$$1.$$$").c_str(), 0600), 0);
  const ProgramRun run = play("sortie2", dir, "4 press esc\n", "15 200 127 ./", {}, kHangGuard);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("$$1.$$$ cannot be read: not a regular file"), std::string::npos) << run.output;
}

// Start-up deletes the hand-over files; one it cannot delete (here a folder in its place, which
// even root cannot unlink) would have the clear fail at the end of the stage. It stops before
// the video mode instead.
TEST(HostileFiles, AHandOverFileThatCannotBeDeletedStopsTheStartUp) {
  const fs::path dir = gameFolder(3, 3, 3);
  fs::remove(dir / "$$2.$$$");
  fs::create_directories(dir / "$$2.$$$" / "inside");
  const ProgramRun run = play("sortie2", dir, "4 press esc\n", "15 200 127 ./", {}, kHangGuard);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("/$$2.$$$ cannot be deleted: Is a directory"), std::string::npos) << run.output;
  EXPECT_EQ(readText(dir / "trace.txt").find("mode 13h"), std::string::npos);
}

TEST(HostileFiles, AReadOnlyGameFolderStopsTheStartUp) {
  // Run as another user, who cannot delete in the folder even when the tests run as root.
  const OtherUser user;
  const fs::path dir = user.folder() / "game", out = user.folder() / "out";
  fs::create_directories(dir);
  fs::create_directories(out);
  fs::copy_file(PELK_ARCHIVE, dir / "tavrel.res");
  writeBytes(dir / "pelk.cfg", config(1, 1));
  newGameFiles(dir, 3, 0, 3);
  std::ofstream(dir / "input.txt") << "4 press esc\n";
  const std::string sortie2 = user.program(SORTIE2);
  fs::permissions(out, fs::perms::all);
  fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const ProgramRun run = runProgram(kHangGuard + user.prefix() + sortie2 + " 15 200 127 ./",
                                    {{"PELK_HOST", "headless"},
                                     {"PELK_INPUT", "input.txt"},
                                     {"PELK_TRACE", (out / "trace.txt").string()},
                                     {"PELK_RUN_LIMIT", "120"}},
                                    dir);
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot be deleted: Permission denied"), std::string::npos) << run.output;
  EXPECT_EQ(readText(out / "trace.txt").find("mode 13h"), std::string::npos);
}

// A file the run writes (the trace, a screenshot, the MIDI recording, the audio capture) that
// names a FIFO, a folder or a device is refused at start-up with a message naming the option and
// the path, never waited on; what stands there stays as it was.
TEST(HostileFiles, AFifoAFolderOrADeviceWhereARunWritesIsRefusedAtStartUp) {
  const struct {
    const char* option;
    const char* value;  // "out" is the hostile thing
  } outputs[] = {
      {"PELK_TRACE", "out"},
      {"PELK_SCREENSHOTS", "1:shot.png,2:out"},
      {"PELK_MIDI_RECORD", "out"},
      {"PELK_AUDIO_CAPTURE", "out"},
  };
  for (const auto& output : outputs)
    for (const Hostile& hostile : kHostile) {
      const std::string label = std::string(output.option) + " as " + hostile.what;
      const fs::path dir = gameFolder();
      hostile.make(dir / "out");
      const ProgramRun run = play("sortie2", dir, "", "15 200 127 ./",
                                  {{output.option, output.value}, {"PELK_RUN_LIMIT", "3"}}, kHangGuard);
      EXPECT_EQ(run.status, 92) << label << "\n" << run.output;
      EXPECT_NE(run.output.find(std::string(output.option) + ": " + (fs::canonical(dir) / "out").string() +
                                " cannot be written: "),
                std::string::npos)
          << label << "\n"
          << run.output;
      EXPECT_FALSE(fs::exists(dir / "shot.png")) << label;
      const fs::file_type kept = fs::symlink_status(dir / "out").type();
      EXPECT_TRUE(kept == fs::file_type::fifo || kept == fs::file_type::directory || kept == fs::file_type::symlink)
          << label;
    }
}

// The capture is saved whole when the run ends, renamed over what stood there: a link in its
// place, and the file it names, stay as they were, with a message, and the run plays on without a
// capture.
TEST(HostileFiles, AnAudioCaptureInPlaceOfALinkLeavesItAsItIs) {
  const fs::path dir = gameFolder();
  std::ofstream(dir / "kept.txt") << "kept";
  fs::create_symlink("kept.txt", dir / "heard.wav");
  const ProgramRun run = play("sortie2", dir, "", "15 200 127 ./",
                              {{"PELK_AUDIO_CAPTURE", "heard.wav"}, {"PELK_RUN_LIMIT", "3"}}, kHangGuard);
  EXPECT_EQ(run.status, 91) << run.output;
  EXPECT_NE(run.output.find("/heard.wav cannot be created: "), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_symlink(dir / "heard.wav") && readText(dir / "kept.txt") == "kept");
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// The launcher runs each program in the game folder: a game folder and a files folder given
// relative to the folder it was started in must still name the same folders there.
TEST(HostileFiles, TheLaunchersRelativeFoldersReachTheProgramsItRuns) {
  const fs::path dir = freshDirectory();
  fs::create_directories(dir / "files");
  fs::create_directories(dir / "scripts");
  fs::create_directories(dir / "traces");
  std::ofstream(dir / "scripts" / "sortie2.1") << "4 press esc\n";
  const fs::path game = fs::path(PELK_ARCHIVE).parent_path();
  const ProgramRun run = runProgram(shellWord(PELK_LAUNCHER) + " --players 1 --files files",
                                    {{"PELK_GAME_DIR", fs::relative(game, dir).string()},
                                     {"PELK_HOST", "headless"},
                                     {"PELK_INPUT", (dir / "scripts/").string()},
                                     {"PELK_TRACE", (dir / "traces/").string()},
                                     {"PELK_RUN_LIMIT", "60"}},
                                    dir);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(readText(dir / "traces" / "sortie2.1").find("mode 13h"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(dir / "files" / "pelk.cfg"));
  EXPECT_FALSE(fs::exists(dir / "files" / "$$i.$$$")) << "Esc leaves no hand-over";
}

// The launcher writes a new game's files before the first stage: a FIFO where a ship's file goes
// is refused, said in words (not an errno's "No such device"), and the stage is never started.
TEST(HostileFiles, ALauncherShipFileThatIsAFifoStopsTheNewGameWithAClearMessage) {
  const fs::path dir = freshDirectory();
  fs::create_directories(dir / "files");
  ASSERT_EQ(::mkfifo((dir / "files" / "$$1.$$$").c_str(), 0600), 0);
  const ProgramRun run = runProgram(kHangGuard + shellWord(PELK_LAUNCHER) + " --players 1 --files files",
                                    {{"PELK_GAME_DIR", fs::path(PELK_ARCHIVE).parent_path().string()},
                                     {"PELK_HOST", "headless"},
                                     {"PELK_TRACE", (dir / "trace.txt").string()},
                                     {"PELK_RUN_LIMIT", "60"}},
                                    dir);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(
      run.output.find("pelk: " + fs::canonical(dir).string() + "/files/$$1.$$$ cannot be written: not a regular file"),
      std::string::npos)
      << run.output;
  EXPECT_TRUE(fs::is_fifo(dir / "files" / "$$1.$$$"));
  EXPECT_FALSE(fs::exists(dir / "trace.txt")) << "no stage ran";
}

// A trace that cannot take more (here the file size limit, as a full disk would) would silently
// lose its lines: the program stops with the host options' status instead.
TEST(HostileFiles, ATraceThatCannotBeWrittenStopsTheProgram) {
  const fs::path dir = gameFolder();
  const ProgramRun run = play("sortie2", dir, "", "15 200 127 ./", {{"PELK_RUN_LIMIT", "5"}},
                              "sh -c 'ulimit -f 8; trap \"\" XFSZ; exec \"$0\" \"$@\"' ");
  EXPECT_EQ(run.status, 92) << run.output;
  EXPECT_NE(run.output.find("the trace file trace.txt cannot be written (File too large)"), std::string::npos)
      << run.output;
}

}  // namespace
