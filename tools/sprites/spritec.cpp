// spritec: compiles a frame catalogue and its images into a frame set's C++ sources.
//
//   spritec [--plan <palette plan>] <set> <catalogue> <output folder> [<depfile>]
//
// Writes <output folder>/<set>.h and <set>.cpp; the depfile names the catalogue, every image
// and the plan, so the build compiles the set again when any of them changes. A catalogue that
// names its colours is checked against the plan.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/art/kit/palette_plan.h"
#include "tools/files/output_file.h"
#include "tools/sprites/sprite_compiler.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string planPath;
  if (args.size() >= 2 && args[0] == "--plan") {
    planPath = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() != 3 && args.size() != 4) {
    std::fprintf(stderr, "usage: spritec [--plan <palette plan>] <set> <catalogue> <output folder> [<depfile>]\n");
    return 2;
  }
  const std::string set = args[0], folder = args[2];
  PalettePlan plan;
  FrameSetSources sources;
  std::string why;
  bool ok = planPath.empty() || loadPalettePlan(planPath, plan, why);
  ok = ok && compileFrameSet(set, args[1], planPath.empty() ? nullptr : &plan, sources, why);
  if (ok && !planPath.empty()) sources.inputs.push_back(planPath);
  ok = ok && writeTextAtomically(folder + "/" + set + ".h", sources.header, why);
  ok = ok && writeTextAtomically(folder + "/" + set + ".cpp", sources.source, why);
  if (ok && args.size() == 4) ok = writeDepfile(args[3], folder + "/" + set + ".cpp", sources.inputs, why);
  if (!ok) {
    std::fprintf(stderr, "spritec: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
