// pelk: the whole game. It runs the title program `opener`, and on its start a game of one or
// two players: the stage programs in turn, keeping the hand-over files between them in the game
// folder; after the game, the title again, until the title's exit or a closed window.
//
//   pelk [--players 1|2] [--files DIR]
//   pelk --setup [--files DIR]
//   pelk --help
//
// --players skips the title: one game of that many players, then the launcher ends. --setup
// runs the setup program `key` in the files folder, so the keys it saves are the ones played.
//
// The PELK_ host options that name files or folders are made absolute against the folder the
// launcher was started in, since the programs run in the game folder.
//
// The game folder is the one that holds tavrel.res: the folder above the launcher's own (the
// build tree) unless PELK_GAME_DIR names another. pelk.cfg and the hand-over files live there
// too, or in the folder --files names; the launcher holds that folder's lock while it runs, and
// so does each program it runs, even one that outlives it.
//
// SIGTERM, SIGINT and SIGHUP are passed on to the program running; once it has ended the
// launcher ends too, with status 128 + the signal's number.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/config.h"
#include "engine/game_handover.h"
#include "engine/title_token.h"
#include "launcher/launcher_arguments.h"
#include "launcher/new_game.h"
#include "pc/file_messages.h"
#include "pc/files.h"
#include "pc/folder_lock.h"
#include "pc/machine.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStages[] = {"2", "5", "6"};

struct Options {
  bool setup = false;  // run key in the files folder, then end
  int players = 0;     // 0: the title chooses
  std::string files;   // ends in '/'
  bool filesGiven = false;
  // The same folder as the programs, which run in the game folder, reach it; ends in '/'.
  std::string programFiles;
  fs::path game;  // absolute
};

constexpr const char kUsage[] = "usage: pelk [--players 1|2] [--files DIR]\n       pelk --setup [--files DIR]\n";

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr, "pelk: %s\n%s", why, kUsage);
  std::exit(2);
}

std::string withSlash(std::string dir) {
  if (dir.empty()) return "./";
  if (dir.back() != '/') dir += '/';
  return dir;
}

// The programs run in the game folder, where a folder given relative to ours would name another
// folder, or none: the game folder is made absolute, and so is a files folder given relative to
// ours for the programs, unless it lies inside the game folder, where it is given relative to that.
fs::path absoluteFolder(const std::string& given) {
  std::error_code error;
  fs::path path = fs::absolute(given, error);
  if (error) {
    std::fprintf(stderr, "pelk: %s: %s\n", given.c_str(), error.message().c_str());
    std::exit(1);
  }
  return path.lexically_normal();
}

std::string folderForPrograms(const fs::path& game, const std::string& files) {
  if (fs::path(files).is_absolute()) return files;
  const fs::path absolute = absoluteFolder(files);
  const fs::path inGame = absolute.lexically_relative(game.lexically_normal());
  if (!inGame.empty() && *inGame.begin() != "..") return withSlash(inGame.string() == "." ? "" : inGame.string());
  return withSlash(absolute.string());
}

// The host options that name a file or folder, made absolute against the folder the launcher was
// started in: the programs run in the game folder, where "traces/" would name another folder.
// PELK_PROGRAM_PATH holds a DOS path and stays as it is.
void makeHostPathsAbsolute() {
  const auto absolute = [](const std::string& name) {
    if (name.empty() || fs::path(name).is_absolute()) return name;
    std::string full = absoluteFolder(name).string();
    if (name.back() == '/' && full.back() != '/') full += '/';  // a folder stays a folder
    return full;
  };
  for (const char* variable : {"PELK_INPUT", "PELK_TRACE", "PELK_SETTINGS", "PELK_AUDIO_CAPTURE", "PELK_MIDI_RECORD",
                               "PELK_SOUNDFONT", "PELK_FULLSCREEN_FILE"}) {
    if (const char* value = std::getenv(variable)) ::setenv(variable, absolute(value).c_str(), 1);
  }
  // "time:file,time:file"
  if (const char* value = std::getenv("PELK_SCREENSHOTS")) {
    std::string list = value, made;
    for (size_t start = 0; start <= list.size();) {
      size_t end = list.find(',', start);
      if (end == std::string::npos) end = list.size();
      const std::string item = list.substr(start, end - start);
      const size_t colon = item.find(':');
      if (start > 0) made += ',';
      made += colon == std::string::npos ? item : item.substr(0, colon + 1) + absolute(item.substr(colon + 1));
      start = end + 1;
    }
    ::setenv("PELK_SCREENSHOTS", made.c_str(), 1);
  }
}

Options parse(int argc, char** argv) {
  Options options;
  if (const char* game = std::getenv("PELK_GAME_DIR"); game != nullptr && *game != '\0')
    options.game = absoluteFolder(game);
  else
    options.game = fs::weakly_canonical(fs::path("/proc/self/exe")).parent_path().parent_path();
  // The setting is the launcher's: the stage programs take every PELK_ variable as a host
  // option of theirs and refuse one they do not know.
  ::unsetenv("PELK_GAME_DIR");
  makeHostPathsAbsolute();
  LauncherArguments arguments;
  std::string why;
  if (!parseLauncherArguments(argc, argv, arguments, why)) usage(why.c_str());
  if (arguments.help) {
    std::fputs(kUsage, stdout);
    std::exit(0);
  }
  options.setup = arguments.setup;
  options.players = arguments.players;
  options.files = arguments.files;
  options.filesGiven = arguments.filesGiven;
  options.files = withSlash(options.files.empty() ? options.game.string() : options.files);
  options.programFiles = folderForPrograms(options.game, options.files);
  return options;
}

// A program beside the archive, or in its build folder.
std::string findProgram(const fs::path& game, const std::string& name, const std::string& folder) {
  for (const fs::path& candidate : {game / name, game / folder / name}) {
    std::error_code error;
    if (fs::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

std::string keyList(const std::array<uint8_t, 6>& keys) {
  std::string text;
  for (const uint8_t key : keys) {
    char code[8];
    std::snprintf(code, sizeof code, "%s0x%02X", text.empty() ? "" : " ", key);
    text += code;
  }
  return text;
}

// The configuration, made with the setup program's defaults when there is none.
bool ensureConfig(const Options& options, Config& config) {
  if (!configExists(options.files)) {
    std::string error;
    if (!writeConfigFile(options.files, config, true, options.game / "pelk", error)) {
      std::fprintf(stderr, "pelk: %s\n", error.c_str());
      return false;
    }
    std::printf("pelk: wrote %s with the default settings.\n", pc::fullPath(configPath(options.files)).c_str());
    std::printf("  player 1 keys (up down left right fire bomb, scan codes): %s (arrows, Alt, Ctrl)\n",
                keyList(config.keys[0]).c_str());
    std::printf("  player 2 keys: %s (I K J L X Z)\n", keyList(config.keys[1]).c_str());
    std::printf("  to choose the keys, controllers and sound: pelk --setup%s\n",
                options.filesGiven ? (" --files " + options.files).c_str() : "");
  }
  std::string error;
  if (!readTitleConfig(options.files, config, error)) {
    std::fprintf(stderr, "pelk: %s\n", error.c_str());
    return false;
  }
  return true;
}

// Alt+Enter in one program's window holds for the programs after it: they keep the choice in a
// file the launcher names for them in PELK_FULLSCREEN_FILE (unless the environment names one
// already), in the files folder it holds the lock of. The file lasts as long as the launcher, so
// each game starts from the host options' own choice.
class FullscreenCarry {
 public:
  explicit FullscreenCarry(const Options& options) {
    if (const char* named = std::getenv("PELK_FULLSCREEN_FILE"); named != nullptr && *named != '\0') return;
    path_ = fs::absolute(options.files + "pelk.fullscreen").string();
    pc::deleteFile(path_);
    ::setenv("PELK_FULLSCREEN_FILE", path_.c_str(), 1);
  }
  ~FullscreenCarry() {
    if (!path_.empty()) pc::deleteFile(path_);
  }
  FullscreenCarry(const FullscreenCarry&) = delete;
  FullscreenCarry& operator=(const FullscreenCarry&) = delete;

 private:
  std::string path_;
};

// The signals that end a game, passed on to the stage program running (a window left open
// by an orphaned stage would outlive the launcher).
constexpr int kPassedOn[] = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t runningChild = 0;

void passOn(int signal) {
  stopSignal = signal;
  if (runningChild > 0) ::kill(static_cast<pid_t>(runningChild), signal);
}

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = passOn;
  sigemptyset(&action.sa_mask);
  for (const int signal : kPassedOn) ::sigaction(signal, &action, nullptr);
}

sigset_t stopSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kPassedOn) sigaddset(&set, signal);
  return set;
}

// How many times each program has been started in this launcher run: a program's input script
// and trace in a folder are named after its run (PELK_RUN), so the title's second run reads
// "opener.2".
int nextRun(const std::string& program) {
  static std::map<std::string, int> runs;
  return ++runs[fs::path(program).filename().string()];
}

// Runs one program (arguments[0]) in `folder` and returns its wait status.
int runIn(const fs::path& folder, const std::vector<std::string>& arguments) {
  const std::string run = std::to_string(nextRun(arguments[0]));
  std::fflush(nullptr);
  // Held back until the child is known, so none arrives between the fork and the note of it.
  const sigset_t held = stopSignals();
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &held, &before);
  const pid_t child = ::fork();
  if (child == 0) {
    // The stage program meets these signals as if it had been started on its own.
    for (const int signal : kPassedOn) std::signal(signal, SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (::chdir(folder.c_str()) != 0 || ::setenv("PELK_RUN", run.c_str(), 1) != 0) _exit(127);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  const int forkError = errno;
  if (child > 0) runningChild = child;
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  if (child < 0) {
    errno = forkError;
    return -1;
  }
  int status = 0;
  int result;
  while ((result = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  runningChild = 0;
  return result < 0 ? -1 : status;
}

// Whether "$$i.$$$" is a clear's: 29 bytes ending in the stage's digit.
bool stageCleared(const Options& options, const std::string& stage) {
  std::vector<uint8_t> bytes;
  if (pc::readFile(options.files + kGameHandoverName, bytes, kGameHandoverSize + 2) != 0) return false;
  return bytes.size() == kGameHandoverSize + 1 && bytes.back() == static_cast<uint8_t>(stage[0]);
}

// The folder's lock, or a message and false when another launcher or setup program holds it.
bool lockFiles(const Options& options, pc::FolderLock& lock) {
  switch (lock.take(options.files)) {
    case pc::FolderLock::Result::taken:
      return true;
    case pc::FolderLock::Result::busy:
      std::fprintf(stderr, "pelk: another game or setup program is running in %s: try again once it has ended\n",
                   options.files.c_str());
      return false;
    case pc::FolderLock::Result::failed:
      break;
  }
  pc::sayProblem(pc::folderMessage(options.files, lock.error()));
  return false;
}

int stoppedBySignal() {
  std::fprintf(stderr, "pelk: stopped by signal %d\n", static_cast<int>(stopSignal));
  return 128 + stopSignal;
}

// How a program's run ended for the launcher: nothing (the run went well, go on), or the
// launcher's own status. A closed window or the host's run limit ends the launcher at once
// with 0; no display with the program's own status (it said why); a failure, a crash or a
// program that could not start, with a message and 1.
std::optional<int> endOfRun(const std::string& program, int status) {
  if (stopSignal != 0) return stoppedBySignal();
  if (status < 0) {
    std::fprintf(stderr, "pelk: %s could not be run: %s\n", program.c_str(), std::strerror(errno));
    return 1;
  }
  if (WIFSIGNALED(status)) {
    std::fprintf(stderr, "pelk: %s ended by signal %d\n", program.c_str(), WTERMSIG(status));
    return 1;
  }
  const int code = WEXITSTATUS(status);
  // A closed window or the host's run limit.
  if (code == kExitHostClosed || code == kExitRunLimit) return 0;
  // The program said why; every program after it would meet the same.
  if (code == kExitNoDisplay) return code;
  if (code != 0) {
    std::fprintf(stderr, "pelk: %s failed (status %d)\n", program.c_str(), code);
    return 1;
  }
  return std::nullopt;
}

// One game from its new files to game over, Esc or the last stage built: nothing then, or the
// launcher's status when it must end.
std::optional<int> playGame(const Options& options, const Config& config, int players) {
  std::string why;
  if (!writeNewGame(options.files, players, why)) {
    pc::sayProblem(why + ": the new game cannot start");
    return 1;
  }
  for (const char* stage : kStages) {
    if (stopSignal != 0) return stoppedBySignal();
    const std::string name = std::string("sortie") + stage;
    const std::string program = findProgram(options.game, name, name);
    if (program.empty()) {
      if (stage != kStages[0]) continue;  // a stage not built yet is skipped
      std::fprintf(stderr, "pelk: the first stage's program %s is neither in %s nor in its folder %s\n", name.c_str(),
                   options.game.c_str(), name.c_str());
      return 1;
    }
    const int status =
        runIn(options.game, {program, std::to_string(config.frameDelay), std::to_string(config.effectVolume),
                             std::to_string(config.musicVolume), options.programFiles});
    if (const std::optional<int> end = endOfRun(program, status)) return end;
    if (!stageCleared(options, stage)) return std::nullopt;  // game over or Esc
  }
  return std::nullopt;  // the last stage built cleared
}

// The title and the games it starts, until its exit. Before each title run the choice in
// pelk.cfg goes back to 0 and it is read only after the title ended well: a run that fails
// part-way, or leaves the file as it was, never starts a game on the choice of a run before.
int titleLoop(const Options& options, Config& config) {
  const std::string opener = findProgram(options.game, "opener", "title");
  if (opener.empty()) {
    std::fprintf(stderr, "pelk: the title program opener is neither in %s nor in its folder title\n",
                 options.game.c_str());
    return 1;
  }
  for (;;) {
    if (stopSignal != 0) return stoppedBySignal();
    std::string error;
    config.titleChoice = 0;
    if (!writeTitleConfig(options.files, config, error)) {
      std::fprintf(stderr, "pelk: %s\n", error.c_str());
      return 1;
    }
    const int status = runIn(options.game, {opener, kTitleToken, options.programFiles});
    if (const std::optional<int> end = endOfRun(opener, status)) return *end;
    if (!readTitleConfig(options.files, config, error)) {
      std::fprintf(stderr, "pelk: %s\n", error.c_str());
      return 1;
    }
    if (config.titleChoice == 0) return 0;  // the title's exit
    if (const std::optional<int> end = playGame(options, config, config.titleChoice)) return *end;
  }
}

// `key` in the files folder, so the keys it saves are the keys the game plays with. It takes the
// folder's lock itself.
int setup(const Options& options) {
  const std::string key = findProgram(options.game, "key", "setup");
  if (key.empty()) {
    std::fprintf(stderr, "pelk: the setup program key is neither in %s nor in its folder setup\n",
                 options.game.c_str());
    return 1;
  }
  struct stat info {};
  const int missing = ::stat(options.files.c_str(), &info) != 0 ? errno : S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
  if (missing != 0) {
    pc::sayProblem(pc::folderMessage(options.files, missing));
    return 1;
  }
  catchStopSignals();
  const int status = runIn(options.files, {key});
  if (stopSignal != 0) return stoppedBySignal();
  if (const std::optional<int> end = endOfRun(key, status)) return *end;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  if (options.setup) return setup(options);
  pc::FolderLock lock;
  if (!lockFiles(options, lock)) return 1;
  lock.shareWithPrograms();
  pc::tidyLockedFolder("pelk", options.files);
  catchStopSignals();
  const FullscreenCarry fullscreen(options);
  Config config;
  if (!ensureConfig(options, config)) return 1;
  if (options.players == 0) return titleLoop(options, config);
  return playGame(options, config, options.players).value_or(0);
}
