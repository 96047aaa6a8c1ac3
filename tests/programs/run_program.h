// Runs a program of ours on the stand-in PC and collects what it leaves behind.
#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "tests/shell_word.h"

struct ProgramRun {
  int status = -1;
  std::string output;  // stdout and stderr
};

// Runs `command` (argument vector joined by spaces, already quoted) in `directory` with the
// given PELK_* settings added to the environment; a sanitizer's options (LSAN_OPTIONS and the
// like) are added to the test environment's own.
ProgramRun runProgram(const std::string& command, const std::map<std::string, std::string>& settings,
                      const std::filesystem::path& directory);

std::string readText(const std::filesystem::path& path);
// How many times `what` occurs in `text` (a trace line, an output's message).
int count(const std::string& text, const std::string& what);

// A fresh empty directory under the build's temporary folder, named after the running test.
std::filesystem::path freshDirectory();

// Where and as whom a test runs a program as another user, one that must not be able to write
// where it runs: as root, nobody (65534) through setpriv; as anyone else, the user itself, who
// is kept out of a folder by its mode alone. That user may be unable to enter the checkout or
// the build tree (a clone in a folder only its owner can enter), so it gets a folder of its own,
// made with mkdtemp under the temporary folder and open to everyone (0755), with copies of the
// programs and files it needs. Removed with this object.
class OtherUser {
 public:
  OtherUser();
  ~OtherUser();
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  // Before a command: who runs it.
  const std::string& prefix() const { return prefix_; }
  // A copy of the program at `path` in the folder, which that user can run.
  std::string program(const std::string& path) const;
  // Everything in the folder made readable by that user (folders and programs enterable and
  // runnable too), whatever the test's umask.
  void share() const;

 private:
  std::filesystem::path folder_;
  std::string prefix_;
};
