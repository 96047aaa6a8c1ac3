// The one form of every message about a file or folder, so a player always learns which program
// speaks and exactly where it looked: "sortie5: /home/x/pelk/tavrel.res cannot be opened: No such
// file or directory". Paths are made absolute against the current folder; a file whose folder
// is missing is named by its folder ("sortie5: the folder /home/x/pelk/ is missing").
#pragma once
#include <string>
#include <string_view>

namespace pc {

// The name the program was started by, without its folder ("sortie5"), for the start of its
// messages.
std::string programName();

// `path` made absolute against the current folder and cleaned of "." and ".." steps; a trailing
// '/' is kept. An absolute path comes back as it was, but cleaned.
std::string fullPath(const std::string& path);

// "<full path> cannot be <doing>: <reason>" for the errno `error` (no reason for 0). When the
// error says the file is missing and its folder is missing too, the folder is named instead:
// "the folder <full folder>/ is missing".
std::string fileMessage(const std::string& path, std::string_view doing, int error);

// "the folder <full folder>/ is missing" for ENOENT, else "the folder <full folder>/ cannot be
// opened: <reason>".
std::string folderMessage(const std::string& folder, int error);

// "the folder <full folder>/ is missing" (or cannot be opened) when the folder `path` lies in is
// not there to look in; empty when it is.
std::string missingFolderMessage(const std::string& path);

// "<settings file> line <n>: <what>", the settings file given by its full path.
std::string settingsLineMessage(const std::string& settingsFile, int line, std::string_view what);

// Writes "<program>: <message>" and a new line to stderr.
void sayProblem(const std::string& message);

}  // namespace pc
