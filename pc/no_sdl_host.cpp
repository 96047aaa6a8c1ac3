// Linked instead of the SDL host when the build has no SDL2.
#include "pc/host.h"

namespace pc {
std::unique_ptr<Host> makeSdlHost(std::string& why) {
  why = "this build has no window (it was built without SDL2)";
  return nullptr;
}
}  // namespace pc
