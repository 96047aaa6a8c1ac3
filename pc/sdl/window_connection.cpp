/*
 * Gets the X11 display behind an SDL window from SDL's window-manager info and answers two
 * questions about it. The first is whether its socket becomes readable within a time, checked with
 * ppoll. The second is whether Xlib already holds queued events, checked with QLength. Until
 * attach finds an X11 connection, both answer false.
 */
#include "pc/sdl/window_connection.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <ctime>

namespace pc::sdl {
namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;

}  // namespace

void WindowConnection::attach(SDL_Window* window) {
  display_ = nullptr;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    display_ = info.info.x11.display;
  }
#else
  (void)window;
#endif
}

bool WindowConnection::waitForData(int64_t ns) const {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (display_ && ns > 0) {
    pollfd socket{ConnectionNumber(static_cast<Display*>(display_)), POLLIN, 0};
    // For example, 1'500'000'000 ns becomes 1 s and 500'000'000 ns.
    const timespec span{static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)};
    // A signal ends it early too: the machine looks at its flag at the next poll point.
    return ppoll(&socket, 1, &span, nullptr) > 0 && (socket.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  }
#else
  (void)ns;
#endif
  return false;
}

bool WindowConnection::eventsRead() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (display_) return QLength(static_cast<Display*>(display_)) > 0;
#endif
  return false;
}

}  // namespace pc::sdl
