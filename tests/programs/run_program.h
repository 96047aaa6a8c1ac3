// Runs a program of ours on the stand-in PC and collects what it leaves behind.
#pragma once
#include <filesystem>
#include <map>
#include <string>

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
