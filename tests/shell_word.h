// Tests run programs through the shell, and a checkout may sit in a folder whose name holds
// spaces, quotes or dollar signs: every path goes into a command as one quoted word.
#pragma once
#include <filesystem>
#include <string>

inline std::string shellWord(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string shellWord(const std::filesystem::path& path) { return shellWord(path.string()); }
inline std::string shellWord(const char* word) { return shellWord(std::string(word)); }
