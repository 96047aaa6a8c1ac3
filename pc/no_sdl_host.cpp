// Linked instead of the SDL host when the build has no SDL2.
#include "pc/host.h"

namespace pc {
std::unique_ptr<Host> makeSdlHost() { return nullptr; }
}  // namespace pc
