#include "pc/run_files.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace pc {
namespace {

bool isFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

std::string inFolder(const std::string& folder, int run) { return (fs::path(folder) / runFileName(run)).string(); }

}  // namespace

std::string runFileName(int run) {
  std::error_code error;
  std::string program = fs::read_symlink("/proc/self/exe", error).filename().string();
  if (error || program.empty()) program = "program";
  return program + "." + std::to_string(run);
}

void placeRunFiles(HostOptions& options) {
  if (isFolder(options.inputScript)) {
    const std::string script = inFolder(options.inputScript, options.run);
    std::error_code error;
    options.inputScript = fs::symlink_status(script, error).type() == fs::file_type::not_found ? "" : script;
  }
  if (isFolder(options.traceFile)) options.traceFile = inFolder(options.traceFile, options.run);
}

}  // namespace pc
