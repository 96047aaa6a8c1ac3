// make_stage_signs: the signs of the stage flow: the "READY" banner that sweeps over the intro,
// the "PAUSE" sign and the ten digits of the stage-clear tally. Lettering is the setup
// program's 8 x 16 font, stretched to each sign and lit like everything else in the game:
// gold letters, bright on top and darker below, with a dark outline, on a steel plate.
//
//   make_stage_signs <output folder>
//
// Writes <folder>/stageflow.catalogue and its images in <folder>/stageflow/.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fonts/setup.h"
#include "tools/files/indexed_png.h"
#include "tools/files/output_file.h"

namespace {

// Entries of the shared sprite block (data/palette.plan).
constexpr uint8_t kInk = 1;
constexpr uint8_t kSteel = 4;  // 4 … 15, dark to light
constexpr uint8_t kGold = 84;  // 84 … 91, dark to light

struct Canvas {
  int width, height;
  std::vector<uint8_t> pixels;
  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0) {}
  uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Whether the glyph's ink covers the point (u, v) of a glyph stretched to w × h.
bool glyphInk(char c, int u, int v, int w, int h) {
  const int column = u * 8 / w, row = v * 16 / h;
  return (setupFont[static_cast<unsigned char>(c) & 127][row] >> (7 - column) & 1) != 0;
}

// Letters of `text` stretched to cellW × cellH each from (left, top), gold with a light top and
// a darker foot, and a one-pixel ink outline around them.
void letter(Canvas& canvas, const std::string& text, int left, int top, int cellW, int cellH) {
  Canvas ink(canvas.width, canvas.height);
  for (size_t i = 0; i < text.size(); ++i)
    for (int v = 0; v < cellH; ++v)
      for (int u = 0; u < cellW; ++u) {
        const int x = left + static_cast<int>(i) * cellW + u, y = top + v;
        if (canvas.inside(x, y) && glyphInk(text[i], u, v, cellW, cellH)) ink.at(x, y) = 1;
      }
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      if (ink.at(x, y)) {
        const int shade = 7 - (y - top) * 6 / std::max(1, cellH);
        canvas.at(x, y) = static_cast<uint8_t>(kGold + std::clamp(shade, 1, 7));
        continue;
      }
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (ink.inside(x + dx, y + dy) && ink.at(x + dx, y + dy)) canvas.at(x, y) = kInk;
    }
}

// A bevelled steel plate filling the canvas: light upper-left edge, dark lower-right.
void plate(Canvas& canvas) {
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      const bool edge = x == 0 || y == 0 || x == canvas.width - 1 || y == canvas.height - 1;
      const bool light = x <= 1 || y <= 1;
      const bool dark = x >= canvas.width - 2 || y >= canvas.height - 2;
      canvas.at(x, y) = static_cast<uint8_t>(edge    ? kInk
                                             : light ? kSteel + 10
                                             : dark  ? kSteel + 2
                                                     : kSteel + 5 + (x + y) % 2);
    }
}

bool save(const std::string& folder, const std::string& name, const Canvas& canvas, std::string& why) {
  IndexedImage picture;
  picture.width = canvas.width;
  picture.height = canvas.height;
  picture.pixels = canvas.pixels;
  return writeIndexedPng(folder + "/stageflow/" + name + ".png", picture, why);
}

bool make(const std::string& folder, std::string& why) {
  std::filesystem::create_directories(folder + "/stageflow");
  std::string catalogue =
      "# The stage flow's signs: the intro banner, the pause sign, the tally's digits.\ncolours shared\n";

  Canvas banner(99, 21);
  plate(banner);
  letter(banner, "READY", 10, 2, 16, 17);
  if (!save(folder, "readyBanner", banner, why)) return false;
  catalogue += "frame banner stageflow/readyBanner.png 99 21 box -49 -10 50 11 hit box offset -49 -10\n";

  Canvas pause(88, 17);
  plate(pause);
  letter(pause, "PAUSE", 6, 1, 15, 15);
  if (!save(folder, "pauseSign", pause, why)) return false;
  catalogue += "frame pauseSign stageflow/pauseSign.png 88 17 box centred hit box offset -44 -8\n";

  for (int d = 0; d < 10; ++d) {
    Canvas digit(14, 20);
    letter(digit, std::string(1, static_cast<char>('0' + d)), 1, 1, 12, 18);
    const std::string name = "tallyDigit" + std::to_string(d);
    if (!save(folder, name, digit, why)) return false;
    catalogue += "frame " + name + " stageflow/" + name + ".png 14 20 box centred hit box offset -7 -10\n";
  }

  // The banner sweeps in from the left, holds in the middle, and sweeps on out to the right.
  catalogue += R"(
animation readyBanner
step 10 0 banner 20 1
step 0 0 banner 41 2
step 10 0 banner 20 3
step 0 0 banner 1 3
)";
  return writeTextAtomically(folder + "/stageflow.catalogue", catalogue, why);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_stage_signs <output folder>\n");
    return 2;
  }
  std::string why;
  if (!make(argv[1], why)) {
    std::fprintf(stderr, "make_stage_signs: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
