// The words of one line of a build-time text file (a catalogue, the palette plan), with
// everything from '#' on taken as a comment, and a cursor over them.
#pragma once
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

class TextWords {
 public:
  explicit TextWords(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) words_.push_back(w);
  }
  bool empty() const { return words_.empty(); }
  bool done() const { return at_ >= words_.size(); }
  bool next(std::string& word) {
    if (done()) return false;
    word = words_[at_++];
    return true;
  }
  bool take(const char* word) {
    if (done() || words_[at_] != word) return false;
    ++at_;
    return true;
  }
  // A decimal number in int32 range; nothing is taken when the next word is not one.
  bool number(int32_t& value) {
    if (done()) return false;
    const std::string& w = words_[at_];
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(w.c_str(), &end, 10);
    if (w.empty() || *end || errno || n < INT32_MIN || n > INT32_MAX) return false;
    value = static_cast<int32_t>(n);
    ++at_;
    return true;
  }
  // True when the next word is a number, without taking it.
  bool numberFollows() const {
    if (done()) return false;
    const std::string& w = words_[at_];
    return std::isdigit(static_cast<unsigned char>(w[0])) || (w[0] == '-' && w.size() > 1);
  }

 private:
  std::vector<std::string> words_;
  size_t at_ = 0;
};
