// Placeholder until the SDL host lands.
#include "pc/host.h"

namespace pc {
std::unique_ptr<Host> makeSdlHost() { return nullptr; }
}  // namespace pc
