// Saves killed between making their temporary file and the rename leave it behind; the next
// start-up of any program in the folder removes those whose writer no longer runs and names
// them, and leaves a running writer's alone, and anything else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/title_token.h"
#include "pc/files.h"
#include "tests/programs/run_program.h"
#include "tests/programs/stage_folder.h"

namespace fs = std::filesystem;

namespace {

// A save of `path` killed after `steps` of its steps: the temporary made, written, synced.
std::string killedSave(const fs::path& path, int steps) {
  int pipe[2];
  EXPECT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string temporary;
    const int fd = pc::makeSaveTemporary(path.string(), temporary);
    if (fd < 0) _exit(1);
    const std::string bytes(5000, 's');
    if (steps >= 2 && ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) _exit(1);
    if (steps >= 3) ::fsync(fd);
    if (::write(pipe[1], temporary.data(), temporary.size()) != static_cast<ssize_t>(temporary.size())) _exit(1);
    ::close(pipe[1]);
    ::raise(SIGKILL);
  }
  ::close(pipe[1]);
  std::string temporary;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) temporary.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  return temporary;
}

struct Program {
  const char* name;
  std::string command;
};

TEST(StaleTemporaries, TheNextStartUpOfAnyProgramRemovesAndNamesThemAndLeavesALiveWritersAlone) {
  const Program programs[] = {
      {"sortie2", shellWord(SORTIE2) + " 15 200 127 ./"},
      {"opener", shellWord(OPENER) + " " + kTitleToken + " ./"},
      {"key", shellWord(KEY_PROGRAM)},
  };
  for (const Program& program : programs) {
    SCOPED_TRACE(program.name);
    const fs::path dir = gameFolder();
    const fs::path here = fs::canonical(dir);
    std::vector<std::string> stale;
    int step = 1;
    for (const char* file : {"pelk.cfg", "$$i.$$$", "$$1.$$$", "heard.wav"}) {
      const std::string temporary = killedSave(dir / file, step);
      ASSERT_TRUE(fs::is_regular_file(temporary)) << temporary;
      stale.push_back(fs::path(temporary).filename().string());
      step = step % 3 + 1;
    }
    // This process is still running: its temporary belongs to a save under way.
    std::string live;
    const int fd = pc::makeSaveTemporary((dir / "pelk.cfg").string(), live);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const std::vector<uint8_t> config = readBytes(dir / "pelk.cfg");
    // Only a save's regular temporary file goes: a folder of that name, or a file that only looks
    // like one, stays.
    const std::vector<fs::path> kept = {dir / (stale[0] + "9"), dir / "notes.tmp", dir / (stale[1] + "x")};
    fs::create_directory(kept[0]);
    writeBytes(kept[1], {1});
    writeBytes(kept[2], {2});

    const ProgramRun run = runProgram(program.command, {{"PELK_HOST", "headless"}, {"PELK_RUN_LIMIT", "1"}}, dir);
    for (const std::string& name : stale) {
      EXPECT_FALSE(fs::exists(dir / name)) << name;
      EXPECT_EQ(count(run.output, std::string(program.name) + ": removed " + (here / name).string() +
                                      ", left by a save that was cut short\n"),
                1)
          << run.output;
    }
    EXPECT_TRUE(fs::is_regular_file(live)) << live;
    for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
    fs::remove(kept[0]);
    EXPECT_EQ(count(run.output, fs::path(live).filename().string()), 0) << run.output;
    EXPECT_EQ(readBytes(dir / "pelk.cfg"), config);
    fs::remove(live);
  }
}

}  // namespace
