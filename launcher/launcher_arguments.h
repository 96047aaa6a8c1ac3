// The launcher's command line: pelk [--players 1|2 | --setup] [--files DIR], or pelk --help.
#pragma once
#include <string>

struct LauncherArguments {
  bool help = false;        // --help or -h, met before any fault
  bool setup = false;       // run key in the files folder, then end
  int players = 0;          // 0: the title chooses
  std::string files;        // as given; empty: the game folder
  bool filesGiven = false;  // --files was on the command line
};

// Reads the arguments after the program's name in order. False, with the reason in `why`, for an
// unknown argument, a missing value, a player count other than 1 or 2, or --setup with --players.
bool parseLauncherArguments(int argc, const char* const* argv, LauncherArguments& arguments, std::string& why);
