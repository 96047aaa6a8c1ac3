// window_gaps: starts a program (a launcher) and prints each stretch in which none of its windows
// was on the X display, between its first window and its end, as "gap <seconds>" when the next
// window shows. Used under Xvfb, where no window manager stands between, to time the hand-over
// from one program of a game to the next.
//
//   window_gaps program [arguments...]
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_gaps program [arguments...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "window_gaps: no X display\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  using Clock = std::chrono::steady_clock;
  std::set<Window> shown;  // the top-level windows mapped now
  bool seen = false;
  Clock::time_point emptySince;
  int status = 0;
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const bool wasEmpty = shown.empty();
      if (event.type == MapNotify) shown.insert(event.xmap.window);
      if (event.type == UnmapNotify) shown.erase(event.xunmap.window);
      if (event.type == DestroyNotify) shown.erase(event.xdestroywindow.window);
      const Clock::time_point t = Clock::now();
      if (wasEmpty && !shown.empty()) {
        if (seen) std::printf("gap %.3f\n", std::chrono::duration<double>(t - emptySince).count());
        std::fflush(stdout);
        seen = true;
      }
      if (!wasEmpty && shown.empty()) emptySince = t;
    }
    if (waitpid(child, &status, WNOHANG) == child) break;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 5);
  }
  XCloseDisplay(display);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
