#include "tests/programs/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

VirtualDisplay::VirtualDisplay() {
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) return;
  server_ = ::fork();
  if (server_ == 0) {
    // The display number comes back through the pipe once the server takes connections.
    ::dup2(ready[1], 3);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[1]);
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  char c;
  // A loaded machine starts a server in a second or two; a minute means it never will.
  while (server_ > 0 && ::poll(&wait, 1, 60000) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(ready[0]);
  if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (server_ <= 0) return;
  ::kill(server_, SIGTERM);
  int status = 0;
  ::waitpid(server_, &status, 0);
}

ProgramRun runInWindow(const std::string& command, std::map<std::string, std::string> settings,
                       const std::filesystem::path& directory) {
  const VirtualDisplay display;
  if (display.name().empty()) return {-1, "Xvfb did not start"};
  settings["DISPLAY"] = display.name();
  settings["LSAN_OPTIONS"] = "suppressions=" LSAN_SUPPRESSIONS;
  return runProgram(command, settings, directory);
}
