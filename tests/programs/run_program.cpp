#include "tests/programs/run_program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/test_root.h"

ProgramRun runProgram(const std::string& command, const std::map<std::string, std::string>& settings,
                      const std::filesystem::path& directory) {
  std::string line = "cd '" + directory.string() + "' && env";
  for (const auto& [name, value] : settings) {
    // A sanitizer's options add to those of the test environment (its exit status) instead of
    // replacing them.
    const char* inherited = name.ends_with("SAN_OPTIONS") ? std::getenv(name.c_str()) : nullptr;
    line += " '" + name + "=" + (inherited ? std::string(inherited) + ":" : "") + value + "'";
  }
  line += " " + command + " 2>&1";
  ProgramRun run;
  std::FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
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
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}
