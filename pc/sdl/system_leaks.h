// The libraries SDL brings in keep a little memory for the life of the process: D-Bus loses
// some when there is no session bus (Xvfb), and the Mesa GL drivers cache what they build at
// the first draw, then SDL_Quit unloads them and the leak checker of our sanitizer builds
// would count it all against us, failing every run with a window. So what they allocate while
// SDL starts is left out of the check, and the check itself runs just before SDL_Quit, while
// the drivers are still loaded. Everything of ours stays checked.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define PELK_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define PELK_LEAK_CHECKER 1
#endif
#endif

#ifdef PELK_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace pc::sdl {

class IgnoreSystemLeaks {
 public:
#ifdef PELK_LEAK_CHECKER
  IgnoreSystemLeaks() { __lsan_disable(); }
  ~IgnoreSystemLeaks() { __lsan_enable(); }
#else
  IgnoreSystemLeaks() {}
#endif
  IgnoreSystemLeaks(const IgnoreSystemLeaks&) = delete;
  IgnoreSystemLeaks& operator=(const IgnoreSystemLeaks&) = delete;
};

// The leak check of the end of the process, done now instead (no effect without a checker).
inline void checkLeaksNow() {
#ifdef PELK_LEAK_CHECKER
  __lsan_do_leak_check();
#endif
}

}  // namespace pc::sdl
