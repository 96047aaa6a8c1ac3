#include "pc/file_messages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "pc/files.h"

namespace pc {
namespace {

std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The folder `path` lies in, as given ("" for the current one).
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// 0 when `folder` is a folder, else why not (ENOENT, ENOTDIR, ...).
int folderError(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

std::string programName() {
  // glibc keeps argv[0]'s last part for messages; the launcher starts the programs by their paths.
  return program_invocation_short_name != nullptr && *program_invocation_short_name != '\0'
             ? program_invocation_short_name
             : "pelk";
}

std::string fullPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path.empty() ? "." : path, error);
  if (error) full = path;
  std::string text = full.lexically_normal().string();
  // "dir/." and "dir/" normalise to "dir/"; a folder named with a slash keeps it.
  if ((path.empty() || path.back() == '/') && (text.empty() || text.back() != '/')) text += '/';
  return text;
}

std::string missingFolderMessage(const std::string& path) {
  const std::string folder = folderOf(path);
  const int missing = folderError(folder);
  return missing == 0 ? std::string() : folderMessage(folder, missing);
}

std::string fileMessage(const std::string& path, std::string_view doing, int error) {
  if (error == ENOENT || error == ENOTDIR) {
    if (std::string folder = missingFolderMessage(path); !folder.empty()) return folder;
  }
  std::string message = fullPath(path) + " cannot be " + std::string(doing);
  if (error != 0) message += ": " + fileErrorText(error);
  return message;
}

std::string folderMessage(const std::string& folder, int error) {
  const std::string named = "the folder " + withSlash(fullPath(folder));
  if (error == ENOENT) return named + " is missing";
  return named + " cannot be opened: " + fileErrorText(error);
}

std::string settingsLineMessage(const std::string& settingsFile, int line, std::string_view what) {
  return fullPath(settingsFile) + " line " + std::to_string(line) + ": " + std::string(what);
}

void sayProblem(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", programName().c_str(), message.c_str());
}

}  // namespace pc
