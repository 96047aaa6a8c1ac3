// Presses a window's close button the way a window manager does: a WM_DELETE_WINDOW message
// to every top-level window whose name is the argument. For the window tests, which run
// under a bare virtual X server with no window manager to click.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

namespace {

int closeNamed(Display* display, Window window, const char* name, Atom protocols, Atom deleteWindow) {
  int closed = 0;
  char* title = nullptr;
  if (XFetchName(display, window, &title) && title) {
    if (std::strcmp(title, name) == 0) {
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = window;
      event.xclient.message_type = protocols;
      event.xclient.format = 32;
      event.xclient.data.l[0] = static_cast<long>(deleteWindow);
      event.xclient.data.l[1] = CurrentTime;
      XSendEvent(display, window, False, NoEventMask, &event);
      ++closed;
    }
    XFree(title);
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) closed += closeNamed(display, children[i], name, protocols, deleteWindow);
    if (children) XFree(children);
  }
  return closed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: close_window NAME\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "close_window: no X display\n");
    return 1;
  }
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  const int closed = closeNamed(display, DefaultRootWindow(display), argv[1], protocols, deleteWindow);
  XCloseDisplay(display);
  if (closed == 0) std::fprintf(stderr, "close_window: no window named %s\n", argv[1]);
  return closed > 0 ? 0 : 1;
}
