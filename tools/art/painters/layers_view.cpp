// layers_view: a two-layer stage as its screens show it, for review. For each progress given,
// the 256 × 200 screen at that distance: the ground from playfield column 16 + cameraX / 2 under
// the upper layer from column cameraX (colour 0 clear), cameraX 32, the ground one line a frame
// and the upper layer two. Beside each screen the upper layer alone, over a dark check, so its
// pieces can be judged apart from the ground.
//
//   layers_view <map> <upper map> <tiles> <palette file> <output png> <progress>...
#include <cstdio>
#include <string>
#include <vector>

#include "formats/tile_map_check.h"
#include "tools/art/kit/picture.h"
#include "tools/art/kit/two_layers.h"
#include "tools/files/output_file.h"

namespace {

constexpr int kTile = 16;
constexpr int kScreenW = 256, kScreenH = 200, kCamera = 32;
constexpr int kColumns = 3, kLabel = 14, kGap = 10;
constexpr uint32_t kPaper = 0x181C20, kInk = 0xE8E8E0, kCheckA = 0x303038, kCheckB = 0x24242A;

int failed(const std::string& why) {
  std::fprintf(stderr, "layers_view: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: layers_view <map> <upper map> <tiles> <palette file> <output png> <progress>...\n");
    return 2;
  }
  std::vector<uint8_t> groundBytes, upperBytes, tiles, palette;
  std::string why;
  if (!readWholeFile(argv[1], groundBytes, why) || !readWholeFile(argv[2], upperBytes, why) ||
      !readWholeFile(argv[3], tiles, why) || !readWholeFile(argv[4], palette, why))
    return failed(why);
  const std::string fault = checkTileLayers(argv[1], groundBytes.data(), groundBytes.size(), argv[2], upperBytes.data(),
                                            upperBytes.size(), argv[3], tiles.size());
  if (!fault.empty()) return failed(fault);
  if (palette.size() != 768) return failed(std::string(argv[4]) + " is not a palette of 768 bytes");
  const TileLayer ground = readTileLayer(groundBytes), upper = readTileLayer(upperBytes);
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = rgbOf({static_cast<uint8_t>(palette[3 * i] & 63), static_cast<uint8_t>(palette[3 * i + 1] & 63),
                        static_cast<uint8_t>(palette[3 * i + 2] & 63)});

  std::vector<int> progresses;
  for (int a = 6; a < argc; ++a) {
    const int p = std::atoi(argv[a]);
    if (p < 200) return failed(std::string("a progress is 200 or more, not ") + argv[a]);
    progresses.push_back(p);
  }
  const int cellW = 2 * kScreenW + 3 * kGap, cellH = kScreenH + kLabel + kGap;
  const int rows = (static_cast<int>(progresses.size()) + kColumns - 1) / kColumns;
  Picture p(kColumns * cellW + kGap, rows * cellH + 30, kPaper);
  p.text(kGap, 8,
         std::string(argv[1]) + " under " + argv[2] +
             ": the screen at each progress (cameraX 32), and the upper layer alone",
         kInk);
  for (size_t k = 0; k < progresses.size(); ++k) {
    const int progress = progresses[k];
    const int x0 = kGap + static_cast<int>(k % kColumns) * cellW, y0 = 30 + static_cast<int>(k / kColumns) * cellH;
    const int top = upperLine(upper, progress, 0) / kTile, groundTop = groundLine(ground, progress, 0) / kTile;
    p.text(
        x0, y0,
        std::to_string(progress) + ": ground row " + std::to_string(groundTop) + ", upper row " + std::to_string(top),
        kInk);
    for (int y = 0; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x) {
        const uint8_t u = upper.pixel(tiles, upperLine(upper, progress, y), kCamera + x);
        const uint8_t g = ground.pixel(tiles, groundLine(ground, progress, y), 16 + kCamera / 2 + x);
        p.set(x0 + x, y0 + kLabel + y, colours[u ? u : g]);
        const uint32_t check = ((x / 8 + y / 8) % 2) ? kCheckA : kCheckB;
        p.set(x0 + kScreenW + kGap + x, y0 + kLabel + y, u ? colours[u] : check);
      }
  }
  if (!p.save(argv[5], why)) return failed(why);
  return 0;
}
