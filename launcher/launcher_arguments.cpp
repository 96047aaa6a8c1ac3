/*
 * Reads the command line from left to right into a fresh LauncherArguments and stops at the first
 * help flag or fault. The check that --setup and --players go apart runs only after every argument
 * has been read.
 */
#include "launcher/launcher_arguments.h"

bool parseLauncherArguments(int argc, const char* const* argv, LauncherArguments& arguments, std::string& why) {
  arguments = LauncherArguments{};
  for (int i = 1; i < argc; ++i) {
    // A null entry becomes empty and so fails as an unknown argument.
    const std::string arg = argv[i] != nullptr ? argv[i] : "";
    if (arg == "--help" || arg == "-h") {
      arguments.help = true;
      return true;
    }
    // Checked before the branches, so the ++i below never reads past the last argument.
    if ((arg == "--players" || arg == "--files") && i + 1 == argc) {
      why = arg + " needs a value";
      return false;
    }
    if (arg == "--setup") {
      arguments.setup = true;
    } else if (arg == "--players") {
      const std::string value = argv[++i] != nullptr ? argv[i] : "";
      if (value != "1" && value != "2") {
        why = "--players takes 1 or 2";
        return false;
      }
      // The value is "1" or "2" here, which gives 1 or 2.
      arguments.players = value[0] - '0';
    } else if (arg == "--files") {
      arguments.files = argv[++i] != nullptr ? argv[i] : "";
      arguments.filesGiven = true;
    } else {
      why = "unknown argument " + arg;
      return false;
    }
  }
  if (arguments.setup && arguments.players != 0) {
    why = "--setup and --players go apart";
    return false;
  }
  return true;
}
