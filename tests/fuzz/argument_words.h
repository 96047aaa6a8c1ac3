// A fuzz input as a command line: argument 0 is `program`, then the input split at NUL bytes.
// An empty input gives no arguments unless `emptyIsOneArgument` asks for one empty argument.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> argumentWords(const char* program, const uint8_t* data, size_t size,
                                              bool emptyIsOneArgument = false) {
  std::vector<std::string> words{program};
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (size > 0 || emptyIsOneArgument) words.push_back(word);
  return words;
}
