/*
 * Painter holds the program name, output folder, extra inputs, plan, colours and materials.
 * startPainter fills these from the command line and the plan, and must run before writeSet, which
 * uses the folder, the program and the colours.
 */
#include "tools/art/kit/painter.h"

#include <cstdio>

// Prints the message after the program name and returns 1, for main to return.
int Painter::fail(const std::string& why) const {
  std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
  return 1;
}

int Painter::writeSet(const std::string& set, const std::string& use, const std::vector<ArtFrame>& frames,
                      const std::string& animations) const {
  std::string why;
  if (!writeFrameSet(folder, set, program, use, frames, animations, colours, why)) return fail(why);
  return 0;
}

int startPainter(const std::string& program, int argc, char** argv, std::span<const char* const> ramps,
                 Painter& painter, const char* moreInputs) {
  painter.program = program;
  // Exactly two arguments are allowed, unless moreInputs is given. Then any extra arguments go to
  // `inputs`. A wrong count returns 2.
  if (argc < 3 || (argc > 3 && !moreInputs)) {
    std::fprintf(stderr, "usage: %s <palette plan> <output folder>%s%s\n", program.c_str(), moreInputs ? " " : "",
                 moreInputs ? moreInputs : "");
    return 2;
  }
  painter.folder = argv[2];
  painter.inputs.assign(argv + 3, argv + argc);
  std::string why;
  if (!loadStageMaterials(argv[1], ramps, painter.plan, painter.colours, painter.materials, why))
    return painter.fail(why);
  return 0;
}
