#include "pc/run_files.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace pc {
namespace {

// Only a name that ends in a slash says a folder: any other that names one is refused by the
// reader, as everything that is not a regular file is.
bool namesFolder(const std::string& path) { return !path.empty() && path.back() == '/'; }

std::string inFolder(const std::string& folder, int run) { return folder + runFileName(run); }

}  // namespace

std::string runFileName(int run) {
  std::error_code error;
  std::string program = fs::read_symlink("/proc/self/exe", error).filename().string();
  if (error || program.empty()) program = "program";
  return program + "." + std::to_string(run);
}

void placeRunFiles(HostOptions& options) {
  if (namesFolder(options.inputScript)) {
    const std::string script = inFolder(options.inputScript, options.run);
    // A folder that is not there is the reader's to name; a run it has no script for, none.
    std::error_code error;
    const bool missing = fs::symlink_status(script, error).type() == fs::file_type::not_found;
    options.inputScript = missing && fs::is_directory(options.inputScript, error) ? "" : script;
  }
  if (namesFolder(options.traceFile)) options.traceFile = inFolder(options.traceFile, options.run);
}

}  // namespace pc
