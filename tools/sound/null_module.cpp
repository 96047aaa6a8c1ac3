#include "tools/sound/null_module.h"

#include <cstring>

std::vector<uint8_t> nullModule() {
  std::vector<uint8_t> mod(1084 + 64 * 4 * 4, 0);
  std::memcpy(mod.data(), "null", 4);  // the title; the rest of its 20 bytes stay 0
  mod[950] = 1;                        // song length; every order byte names pattern 0
  std::memcpy(mod.data() + 1080, "M.K.", 4);
  return mod;
}
