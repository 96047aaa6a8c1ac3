// palettec: the palette builder. Makes a ".pal" entry (256 × R, G, B, 6-bit) from the palette
// plan, after checking the plan's rules, so each palette is the one shared sprite block plus its
// program's own blocks and the shared part cannot drift.
//
//   palettec <palette plan> <palette name> <output file>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/art/kit/palette_plan.h"
#include "tools/files/output_file.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: palettec <palette plan> <palette name> <output file>\n");
    return 2;
  }
  PalettePlan plan;
  std::array<Rgb6, 256> colours;
  std::string why;
  bool ok = loadPalettePlan(argv[1], plan, why) && buildPalette(plan, argv[2], colours, why);
  if (ok) {
    std::vector<uint8_t> bytes;
    for (const Rgb6& c : colours) bytes.insert(bytes.end(), {c.r, c.g, c.b});
    ok = writeFileAtomically(argv[3], bytes, why);
  }
  if (!ok) {
    std::fprintf(stderr, "palettec: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
