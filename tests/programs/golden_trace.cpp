/*
 * Checks a run's trace against a recorded digest, or records that digest. blocks cuts the trace
 * into 500-line blocks and hashes each with 64-bit FNV-1a. digestText turns those blocks into one
 * row each, holding the block's first line number and its hash. expectGoldenTrace compares the
 * rows in order with the digest file and reports the first block that differs.
 */
#include "tests/programs/golden_trace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kBlockLines = 500;

struct Block {
  size_t firstLine = 0;
  // The hash starts at the FNV-1a 64-bit offset basis. firstLine counts from 1, and firstText is
  // kept only for the failure message.
  uint64_t hash = 14695981039346656037ULL;
  std::string firstText;
};

// The trace cut into blocks of lines, each hashed (FNV-1a over its bytes and line ends).
std::vector<Block> blocks(const std::string& trace) {
  std::vector<Block> out;
  std::istringstream lines(trace);
  size_t n = 0;
  for (std::string line; std::getline(lines, line); ++n) {
    if (n % kBlockLines == 0) {
      out.emplace_back();
      out.back().firstLine = n + 1;
      out.back().firstText = line;
    }
    for (const char c : line + "\n") {
      out.back().hash ^= static_cast<uint8_t>(c);
      out.back().hash *= 1099511628211ULL;
    }
  }
  return out;
}

std::string digestText(const std::vector<Block>& list) {
  std::string text;
  char row[48];
  for (const Block& b : list) {
    // A row is the line number, a space and the hash as 16 hex digits, well within the 48-byte
    // buffer.
    std::snprintf(row, sizeof row, "%zu %016llx\n", b.firstLine, static_cast<unsigned long long>(b.hash));
    text += row;
  }
  return text;
}

}  // namespace

void expectGoldenTrace(const std::string& name, const std::string& trace) {
  const fs::path digestPath = fs::path(PELK_GOLDEN_SOURCE_DIR) / (name + ".digest");
  const std::vector<Block> actual = blocks(trace);
  const std::string actualDigest = digestText(actual);
  // When recording, the digest is written and nothing is compared.
  if (std::getenv("UPDATE_GOLDEN_TRACES") != nullptr) {
    std::ofstream(digestPath) << actualDigest;
    return;
  }
  // Kept for a diff against an earlier build's run.
  fs::create_directories(PELK_GOLDEN_BUILD_DIR);
  const fs::path kept = fs::path(PELK_GOLDEN_BUILD_DIR) / (name + ".trace");
  std::ofstream(kept) << trace;

  std::ifstream in(digestPath);
  ASSERT_TRUE(in) << "no golden digest " << digestPath << ": record it with UPDATE_GOLDEN_TRACES=1";
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line + "\n");
  std::istringstream rows(actualDigest);
  size_t i = 0;
  for (std::string row; std::getline(rows, row); ++i) {
    // This is also true when this run has more blocks than the digest, so a longer trace fails at
    // its first extra block.
    if (i >= expected.size() || expected[i] != row + "\n") {
      ADD_FAILURE() << name << ": the trace differs from the golden one from line " << actual[i].firstLine
                    << " on (block starting \"" << actual[i].firstText << "\"); this run's trace is " << kept;
      return;
    }
  }
  // Reached only when every row matched, so fewer rows than expected means the trace ended early.
  // An empty trace gives no rows and passes only against an empty digest.
  EXPECT_EQ(i, expected.size()) << name << ": the trace is shorter than the golden one; this run's trace is " << kept;
}
