// The window system's connection as the window host sees it: the socket its events arrive on
// and what the client library has already read from it. Waiting on the socket itself ends a
// sleep the moment anything arrives, and looking at the library's queue costs no system call,
// so the host reads its events only when there are some (SDL's own look costs a dozen calls
// each time, almost all of them finding nothing). Unknown on a desktop whose connection is not
// reachable this way (Wayland): the host then looks on a short interval, as SDL would.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace pc::sdl {

class WindowConnection {
 public:
  // Finds the connection of the desktop `window` lives on.
  void attach(SDL_Window* window);
  void detach() { display_ = nullptr; }
  bool known() const { return display_ != nullptr; }
  // Sleeps for up to `ns`; true when something arrived on the connection first.
  bool waitForData(int64_t ns) const;
  // Events the client library read from the connection already (while it waited for a reply
  // to the picture just sent, say) and SDL has not yet taken: no socket shows them.
  bool eventsRead() const;

 private:
  void* display_ = nullptr;
};

}  // namespace pc::sdl
