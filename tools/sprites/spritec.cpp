// spritec: compiles a frame catalogue and its images into a frame set's C++ sources.
//
//   spritec <set> <catalogue> <output folder> [<depfile>]
//
// Writes <output folder>/<set>.h and <set>.cpp; the depfile names the catalogue and every image,
// so the build compiles the set again when any of them changes.
#include <cstdio>
#include <string>

#include "tools/files/output_file.h"
#include "tools/sprites/sprite_compiler.h"

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: spritec <set> <catalogue> <output folder> [<depfile>]\n");
    return 2;
  }
  const std::string set = argv[1], folder = argv[3];
  FrameSetSources sources;
  std::string why;
  bool ok = compileFrameSet(set, argv[2], sources, why);
  ok = ok && writeTextAtomically(folder + "/" + set + ".h", sources.header, why);
  ok = ok && writeTextAtomically(folder + "/" + set + ".cpp", sources.source, why);
  if (ok && argc == 5) ok = writeDepfile(argv[4], folder + "/" + set + ".cpp", sources.inputs, why);
  if (!ok) {
    std::fprintf(stderr, "spritec: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
