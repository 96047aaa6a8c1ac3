// The fullscreen file's one-line check on any text: a choice only for a text that holds the
// fullscreen setting and nothing else, else a reason; a choice read is the one the file saved
// for it would give again.
#include <cstdint>
#include <string>

#include "pc/fullscreen_file.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  bool fullscreen = false;
  std::string why;
  if (!pc::fullscreenChoice(text, fullscreen, why)) {
    check(!why.empty());
    return 0;
  }
  bool again = !fullscreen;
  check(pc::fullscreenChoice(fullscreen ? "fullscreen = 1\n" : "fullscreen = 0\n", again, why) && again == fullscreen);
  return 0;
}
