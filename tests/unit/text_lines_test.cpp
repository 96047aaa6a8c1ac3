// The line reader of the build-time text files (catalogues, the palette plan, stage scripts):
// which lines reach the reader, with which numbers and words, and where a refusal stops it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/files/text_words.h"

namespace {

struct Read {
  std::vector<std::string> lines;  // "number: words…" of every line handed over
  LineFault fault;
};

// Hands every line over, refusing the first whose first word is "bad".
Read readAll(const std::string& text) {
  Read read;
  read.fault = readTextLines(text, [&](int32_t number, TextWords& words) -> std::string {
    std::string line = std::to_string(number) + ":";
    for (std::string word; words.next(word);) line += " " + word;
    read.lines.push_back(line);
    return line.find(": bad") != std::string::npos ? "refused" : "";
  });
  return read;
}

TEST(TextLines, CommentsAndBlankLinesAreSkippedButCountedAndARefusalStopsTheReading) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
    int32_t faultLine;
  } cases[] = {
      {"nothing", "", {}, 0},
      {"comments and blanks keep their numbers", "# a comment\n\n  a b  # c\n\t\nd\n", {"3: a b", "5: d"}, 0},
      {"no newline at the end", "a\nb", {"1: a", "2: b"}, 0},
      {"carriage returns are blanks", "a 1\r\n\r\nb\r\n", {"1: a 1", "3: b"}, 0},
      {"a '#' inside a word ends the line", "a#b c\n", {"1: a"}, 0},
      {"the first refusal is the fault, and nothing after it is read", "a\nbad 1\nbad 2\nc\n", {"1: a", "2: bad 1"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = readAll(c.text);
    EXPECT_EQ(read.lines, c.lines);
    EXPECT_EQ(read.fault.number, c.faultLine);
    EXPECT_EQ(static_cast<bool>(read.fault), c.faultLine != 0);
    EXPECT_EQ(read.fault.why, c.faultLine != 0 ? "refused" : "");
  }
}

}  // namespace
