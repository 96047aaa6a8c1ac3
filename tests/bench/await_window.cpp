// await_window: starts a program and prints the seconds from its launch until it maps its first
// window on the X display, then waits for it to end. Used under Xvfb, where no window manager
// stands between, to time a program's launch to its first picture.
//
//   await_window program [arguments...]
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: await_window program [arguments...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "await_window: no X display\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  bool mapped = false;
  int status = 0;
  while (!mapped) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) mapped = true;
    }
    if (mapped) break;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "await_window: %s ended without a window\n", argv[1]);
      XCloseDisplay(display);
      return 1;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 5);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.3f\n", seconds);
  std::fflush(stdout);
  XCloseDisplay(display);
  waitpid(child, &status, 0);
  return 0;
}
