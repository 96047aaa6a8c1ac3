#include "pc/run_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "pc/files.h"

namespace fs = std::filesystem;

namespace pc {
namespace {

// Only a name that ends in a slash says a folder: any other that names one is refused by the
// reader, as everything that is not a regular file is.
bool namesFolder(const std::string& path) { return !path.empty() && path.back() == '/'; }

std::string inFolder(const std::string& folder, int run) { return folder + runFileName(run); }

// What stands at `path`, the link followed: 0 for a regular file or nothing (or a folder on the
// way that is missing: the write says so), else the reason nothing can be written there.
int outputError(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  if (S_ISREG(info.st_mode)) return 0;
  return S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
}

void checkOutput(const char* option, const std::string& path) {
  if (path.empty()) return;
  const int error = outputError(path);
  if (error == 0) return;
  std::error_code ignored;
  const std::string full = fs::absolute(path, ignored).lexically_normal().string();
  throw std::runtime_error(std::string(option) + ": " + full + " cannot be written: " + fileErrorText(error));
}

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

void checkOutputFiles(const HostOptions& options) {
  checkOutput("PELK_TRACE", options.traceFile);
  for (const Screenshot& shot : options.screenshots) checkOutput("PELK_SCREENSHOTS", shot.path);
  checkOutput("PELK_MIDI_RECORD", options.midiRecord);
  checkOutput("PELK_AUDIO_CAPTURE", options.audioCapture);
}

}  // namespace pc
