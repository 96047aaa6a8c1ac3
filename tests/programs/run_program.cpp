/*
 * Runs test programs in a shell pipeline and reads their results. runProgram builds one command
 * line: it enters the directory, unsets inherited PELK_ variables the test did not set, points
 * XDG_CONFIG_HOME at an absent folder unless given one, adds the settings, then reads stdout and
 * stderr together through popen. OtherUser makes an mkdtemp folder open to everyone and copies
 * programs into it. share then widens the modes of everything in it; as root the prefix runs
 * commands as uid 65534 through setpriv.
 */
#include "tests/programs/run_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/shell_word.h"
#include "tests/test_root.h"

extern char** environ;

ProgramRun runProgram(const std::string& command, const std::map<std::string, std::string>& settings,
                      const std::filesystem::path& directory) {
  std::string line = "cd " + shellWord(directory) + " && env";
  // The host options come from the test alone: none the running user set in the environment or
  // in a settings file of their own reaches the program.
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // A PELK_X the test sets is left alone, because its setting later in the line overrides it
    // anyway.
    if (name.starts_with("PELK_") && !settings.count(name)) line += " -u " + name;
  }
  if (!settings.count("XDG_CONFIG_HOME"))
    line += " " + shellWord("XDG_CONFIG_HOME=" + (directory / ".no-config").string());
  for (const auto& [name, value] : settings) {
    // A sanitizer's options add to those of the test environment (its exit status) instead of
    // replacing them.
    const char* inherited = name.ends_with("SAN_OPTIONS") ? std::getenv(name.c_str()) : nullptr;
    // For example, an inherited ASAN_OPTIONS of "exitcode=23" with the value "detect_leaks=0"
    // becomes "exitcode=23:detect_leaks=0".
    line += " " + shellWord(name + "=" + (inherited ? std::string(inherited) + ":" : "") + value);
  }
  // The command is appended unquoted, so the caller must pass it already quoted.
  line += " " + command + " 2>&1";
  ProgramRun run;
  std::FILE* pipe = popen(line.c_str(), "r");
  // When popen fails, the run is returned with status -1 and empty output.
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  // A program killed by a signal also reports -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path freshDirectory() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // One folder per test process, so two checkouts testing at once never share one.
  const auto dir = testRoot() / (std::string(info->test_suite_name()) + "." + info->name());
  // Clears whatever an earlier run of the same test left there.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  // Searching again from at + 1 counts overlapping matches: "aa" occurs twice in "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

OtherUser::OtherUser() {
  std::string name = (std::filesystem::temp_directory_path() / "pelk-other-user-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place. On failure folder_ stays empty, so the destructor
  // removes nothing.
  if (::mkdtemp(name.data()) == nullptr) {
    ADD_FAILURE() << "no folder can be made for another user under " << name;
    return;
  }
  folder_ = name;
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                            std::filesystem::perms::others_exec);
  if (::geteuid() == 0) prefix_ = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
}

OtherUser::~OtherUser() {
  if (!folder_.empty()) removeTestFolder(folder_);
}

std::string OtherUser::program(const std::string& path) const {
  const auto copy = folder_ / std::filesystem::path(path).filename();
  std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
  // Runs after the copy, so the copy is readable and runnable whatever the umask.
  share();
  return shellWord(copy);
}

void OtherUser::share() const {
  using std::filesystem::perms;
  const perms readable = perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
  const perms runnable = readable | perms::owner_exec | perms::group_exec | perms::others_exec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
    // std::filesystem::permissions follows symlinks, so changing one would change its target.
    if (entry.is_symlink()) continue;
    const bool executable = (entry.status().permissions() & perms::owner_exec) != perms::none;
    std::filesystem::permissions(entry.path(), entry.is_directory() || executable ? runnable : readable);
  }
}
