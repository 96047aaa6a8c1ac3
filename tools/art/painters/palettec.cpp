// palettec: the palette builder. Makes a ".pal" entry (256 × R, G, B, 6-bit) from the palette
// plan, after checking the plan's rules, so each palette is the one shared sprite block plus its
// program's own blocks and the shared part cannot drift.
//
//   palettec <palette plan> <palette name> <output file>
//   palettec --header <C++ name> <palette plan> <palette name> <output header>
//   palettec --title-shown <palette plan> <palette name> <output file>
//
// --header writes the 768 bytes as constant data a program builds in (the title's palette);
// --title-shown writes the colours the title shows: entries 0-223 at two thirds of their grey,
// 224-255 as stored, for the review pictures.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/art/kit/palette_plan.h"
#include "tools/files/output_file.h"

namespace {

std::vector<uint8_t> headerText(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::string text =
      "// Made by palettec from data/palette.plan. Do not edit.\n"
      "#pragma once\n#include <array>\n#include <cstdint>\n\n"
      "// 256 colours as R, G, B, 6-bit components.\n"
      "inline constexpr std::array<uint8_t, 768> " +
      name + " = {";
  for (size_t i = 0; i < bytes.size(); ++i) text += (i % 24 == 0 ? "\n    " : " ") + std::to_string(bytes[i]) + ",";
  text += "\n};\n";
  return {text.begin(), text.end()};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string header;
  bool titleShown = false;
  if (args.size() == 5 && args[0] == "--header") {
    header = args[1];
    args.erase(args.begin(), args.begin() + 2);
  } else if (args.size() == 4 && args[0] == "--title-shown") {
    titleShown = true;
    args.erase(args.begin());
  }
  if (args.size() != 3 ||
      (!header.empty() && header.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") !=
                              std::string::npos)) {
    std::fprintf(stderr,
                 "usage: palettec [--header <C++ name> | --title-shown] <palette plan> <palette name> <output file>\n");
    return 2;
  }
  PalettePlan plan;
  std::array<Rgb6, 256> colours;
  std::string why;
  bool ok = loadPalettePlan(args[0], plan, why) && buildPalette(plan, args[1], colours, why);
  if (ok) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < colours.size(); ++i) {
      Rgb6 c = colours[i];
      if (titleShown && i < kTitleFirstEntry) {
        const auto g = static_cast<uint8_t>(greyOf(c) * 2 / 3);
        c = {g, g, g};
      }
      bytes.insert(bytes.end(), {c.r, c.g, c.b});
    }
    ok = writeFileAtomically(args[2], header.empty() ? bytes : headerText(header, bytes), why);
  }
  if (!ok) {
    std::fprintf(stderr, "palettec: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
