// The launcher's command line on any arguments (the input split at NUL bytes): refused with a
// reason, or help, or a player count of 0, 1 or 2 (none with --setup) and the files folder as the
// last --files gave it.
#include <cstdint>
#include <string>
#include <vector>

#include "launcher/launcher_arguments.h"
#include "tests/fuzz/argument_words.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words = argumentWords("pelk", data, size);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  LauncherArguments arguments;
  std::string why;
  if (!parseLauncherArguments(static_cast<int>(argv.size()), argv.data(), arguments, why)) {
    check(!why.empty());
    return 0;
  }
  if (arguments.help) return 0;
  check(arguments.players >= 0 && arguments.players <= 2);
  check(!(arguments.setup && arguments.players != 0));
  // Every word is an option or an option's value: the files folder is the value after a --files;
  // --setup alone takes none.
  std::string files;
  bool setup = false, filesGiven = false;
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "--setup") {
      setup = true;
      continue;
    }
    check(words[i] == "--players" || words[i] == "--files");
    if (words[i] == "--files") {
      files = words[i + 1];
      filesGiven = true;
    }
    ++i;
  }
  check(arguments.files == files && arguments.filesGiven == filesGiven && arguments.setup == setup);
  return 0;
}
