// The build-time text files (a catalogue, the palette plan, a stage script) as lines of words:
// everything from '#' on is a comment, and a line without words is passed over.
#pragma once
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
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

// The first line a reader refused: its number, counted from 1, and why; number 0 when none was.
struct LineFault {
  int32_t number = 0;
  std::string why;
  explicit operator bool() const { return number != 0; }
};

// Hands the words of every line of `text` that holds any to `read`, with the line's number,
// until it refuses one by returning why (an empty string passes the line).
inline LineFault readTextLines(const std::string& text,
                               const std::function<std::string(int32_t number, TextWords& words)>& read) {
  std::istringstream in(text);
  std::string line;
  for (int32_t number = 1; std::getline(in, line); ++number) {
    TextWords words(line);
    if (words.empty()) continue;
    if (std::string why = read(number, words); !why.empty()) return {number, std::move(why)};
  }
  return {};
}
