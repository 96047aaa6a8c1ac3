// The title program's command line on any arguments (the input split at NUL bytes): refused with
// a reason unless the first is the launcher's token and a directory follows, which it gives as it
// was given.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/title_token.h"
#include "tests/fuzz/argument_words.h"
#include "title/title.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words = argumentWords("opener", data, size);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  std::string directory = "unchanged";
  std::string why;
  const bool taken = checkTitleArguments(static_cast<int>(argv.size()), argv.data(), directory, why);
  check(taken == (words.size() >= 3 && words[1] == kTitleToken));
  check(taken ? directory == words[2] : !why.empty() && directory == "unchanged");
  return 0;
}
