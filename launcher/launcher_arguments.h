// The launcher's command line: pelk [--players 1|2] [--files DIR], or pelk --help.
#pragma once
#include <string>

struct LauncherArguments {
  bool help = false;  // --help or -h, met before any fault
  int players = 0;    // 0: the title chooses
  std::string files;  // as given; empty: the game folder
};

// Reads the arguments after the program's name in order. False, with the reason in `why`, for an
// unknown argument, a missing value or a player count other than 1 or 2.
bool parseLauncherArguments(int argc, const char* const* argv, LauncherArguments& arguments, std::string& why);
