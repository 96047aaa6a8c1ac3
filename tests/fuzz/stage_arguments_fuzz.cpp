// A stage program's command line on any arguments (the input split at NUL bytes): it is refused
// with the usage message or gives numbers in their ranges and the directory as it was given (a
// prefix of the file names, as the launcher passes it).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/config.h"
#include "stage/stage_arguments.h"
#include "tests/fuzz/argument_words.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words = argumentWords("sortie2", data, size, true);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  StageArguments arguments;
  std::string why;
  if (!parseStageArguments(static_cast<int>(argv.size()), argv.data(), arguments, why)) {
    check(!why.empty());
    return 0;
  }
  check(arguments.framePeriod >= 0 && arguments.framePeriod <= kMostFrameDelay);
  check(arguments.effectVolume >= 0 && arguments.effectVolume <= 255);
  check(arguments.musicVolume >= 0 && arguments.musicVolume <= 255);
  check(arguments.directory == words[4]);
  for (const std::string& w : words) (void)parseDecimal(w.c_str());
  return 0;
}
