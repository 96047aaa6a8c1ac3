// A virtual X server of a window test's own. Started without xvfb-run: Xvfb takes a free display
// itself (two servers started at once cannot pick the same one), and it is stopped by its process
// id, with no temporary folder to clean up.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/programs/run_program.h"

class VirtualDisplay {
 public:
  // Starts Xvfb with one 1280 × 1024 screen; `name()` is empty when it did not start.
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }

 private:
  pid_t server_ = -1;
  std::string name_;
};

// runProgram with a virtual X server of its own for the run (DISPLAY set) and the leak
// suppressions for the X and SDL libraries.
ProgramRun runInWindow(const std::string& command, std::map<std::string, std::string> settings,
                       const std::filesystem::path& directory);
