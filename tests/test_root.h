// The folder under which tests keep their files: one per test process, so two checkouts (or
// two runs) testing at once never share one.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path testRoot() {
  return std::filesystem::temp_directory_path() / ("pelk-tests-" + std::to_string(getpid()));
}
