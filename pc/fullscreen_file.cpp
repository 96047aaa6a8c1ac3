/*
 * Reads and saves the fullscreen choice file named in HostOptions: readFullscreenFile reads it
 * through readWholeFile, checks the text with fullscreenChoice, which runs the options parser over
 * that text alone, and sets options.fullscreen; saveFullscreenChoice writes one settings line with
 * saveFileAtomically.
 */
#include "pc/fullscreen_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "pc/file_messages.h"
#include "pc/files.h"

namespace pc {

void readFullscreenFile(HostOptions& options) {
  const std::string& path = options.fullscreenFile;
  if (path.empty()) return;
  constexpr size_t kLimit = 4096;  // one line, with room for comments
  std::string text;
  if (const int error = readWholeFile(path, text, kLimit); error != 0) {
    // A missing file is not reported; any other read error, kFileTooLarge past kLimit included, is
    // named and the option kept.
    if (error != ENOENT) sayProblem(fileMessage(path, "read", error) + "; the fullscreen choice in it is left out");
    return;
  }
  bool fullscreen = false;
  std::string why;
  if (fullscreenChoice(text, fullscreen, why))
    options.fullscreen = fullscreen;
  else
    sayProblem(fullPath(path) + " holds no fullscreen choice (" + why + "); left out");
}

bool fullscreenChoice(const std::string& text, bool& fullscreen, std::string& why) {
  try {
    const HostOptions held = parseHostOptions({}, text);
    // A setting other than PELK_FULLSCREEN, a second one, or none at all is refused through the
    // same catch as a parse error.
    if (held.raw.size() != 1 || !held.raw.count("PELK_FULLSCREEN")) throw std::runtime_error("not one fullscreen line");
    fullscreen = held.fullscreen;
    return true;
  } catch (const std::runtime_error& e) {
    why = e.what();
    return false;
  }
}

void saveFullscreenChoice(const HostOptions& options, bool fullscreen) {
  if (options.fullscreenFile.empty()) return;
  const std::string_view line = fullscreen ? "fullscreen = 1\n" : "fullscreen = 0\n";
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(line.data()), line.size());
  if (const int error = saveFileAtomically(options.fullscreenFile, bytes); error != 0)
    sayProblem(fileMessage(options.fullscreenFile, "saved", error) + ": the fullscreen choice is not kept");
}

}  // namespace pc
