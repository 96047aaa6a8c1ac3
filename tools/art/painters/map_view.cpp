// map_view: a stage map as one picture for review. The map is cut into strips read from the
// bottom (where the stage starts) up, left to right, each with a ruler of row numbers and the
// rows at the top of the screen when the stage reaches its landmarks; a last panel shows the
// loop junction, where row h − 1 follows row 1.
//
//   map_view <map> <tiles> <palette file> <output png> [<progress>:<name>]...
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/little_endian.h"
#include "formats/tile_map_check.h"
#include "tools/art/kit/picture.h"
#include "tools/files/output_file.h"

namespace {

constexpr int kTile = 16;
constexpr int kRowsPerStrip = 125;
constexpr int kRuler = 150;
constexpr int kGap = 14;
constexpr int kTop = 40;
constexpr uint32_t kPaper = 0x181C20, kInk = 0xE8E8E0, kDim = 0x8890A0, kMark = 0xFFD040, kLoop = 0x60E0FF;

struct Landmark {
  int progress;
  std::string name;
  int row;  // the map row at the top of the screen when the stage reaches it
};

struct Map {
  int width = 0, height = 0;
  std::vector<int32_t> cells;
  std::vector<uint8_t> tiles;
  uint32_t colours[256];

  void drawRow(Picture& p, int row, int x, int y) const {
    for (int c = 0; c < width; ++c) {
      const uint8_t* tile = tiles.data() + static_cast<size_t>(cells[static_cast<size_t>(row * width + c)]) * 256;
      for (int j = 0; j < kTile; ++j)
        for (int i = 0; i < kTile; ++i) p.set(x + c * kTile + i, y + j, colours[tile[j * kTile + i]]);
    }
  }
};

int failed(const std::string& why) {
  std::fprintf(stderr, "map_view: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: map_view <map> <tiles> <palette file> <output png> [<progress>:<name>]...\n");
    return 2;
  }
  std::vector<uint8_t> mapBytes, palette;
  Map map;
  std::string why;
  if (!readWholeFile(argv[1], mapBytes, why) || !readWholeFile(argv[2], map.tiles, why) ||
      !readWholeFile(argv[3], palette, why))
    return failed(why);
  const std::string fault = checkTileMap(argv[1], mapBytes.data(), mapBytes.size(), argv[2], map.tiles.size());
  if (!fault.empty()) return failed(fault);
  if (palette.size() != 768) return failed(std::string(argv[3]) + " is not a palette of 768 bytes");
  map.width = static_cast<int>(readLittle32(mapBytes.data()));
  map.height = static_cast<int>(readLittle32(mapBytes.data() + 4));
  for (int i = 0; i < map.width * map.height; ++i)
    map.cells.push_back(static_cast<int32_t>(readLittle32(mapBytes.data() + 8 + 4 * i)));
  for (int i = 0; i < 256; ++i)
    map.colours[i] = rgbOf({static_cast<uint8_t>(palette[3 * i] & 63), static_cast<uint8_t>(palette[3 * i + 1] & 63),
                            static_cast<uint8_t>(palette[3 * i + 2] & 63)});

  // After P lines the screen's top row is h − 1 − ⌈(P − 8) / 16⌉: the first screen shows the
  // bottom half of row h − 1 below twelve whole rows.
  std::vector<Landmark> landmarks;
  for (int a = 5; a < argc; ++a) {
    const std::string arg = argv[a];
    const auto colon = arg.find(':');
    if (colon == std::string::npos) return failed("a landmark is <progress>:<name>, not " + arg);
    const int progress = std::stoi(arg.substr(0, colon));
    landmarks.push_back({progress, arg.substr(colon + 1), map.height - 1 - (progress - 8 + 15) / 16});
  }

  const int w = map.width * kTile;
  const int strips = (map.height - 1 + kRowsPerStrip - 1) / kRowsPerStrip;  // row 0 is never shown
  const int stripWidth = kRuler + w + kGap;
  const int junctionRows = 8;
  Picture p(strips * stripWidth + kRuler + w + kGap, kTop + kRowsPerStrip * kTile + 30, kPaper);
  p.text(10, 10,
         std::string(argv[1]) + ": " + std::to_string(map.width) + " x " + std::to_string(map.height) +
             " tiles, read from the bottom (the start) up, strip by strip; row 0 is never shown",
         kInk);
  p.text(10, 22, "ruler: map rows; marks: the row at the top of the screen when the stage reaches each progress", kDim);
  for (int s = 0; s < strips; ++s) {
    const int x0 = s * stripWidth + kRuler;
    const int firstRow = map.height - 1 - s * kRowsPerStrip;  // the strip's bottom row
    const int lastRow = std::max(1, firstRow - kRowsPerStrip + 1);
    for (int row = firstRow; row >= lastRow; --row) {
      const int y = kTop + (kRowsPerStrip - 1 - (firstRow - row)) * kTile;
      map.drawRow(p, row, x0, y);
      if (row % 5 == 0) p.fill(x0 - 6, y, 5, 1, kDim);
      if (row % 25 == 0) p.text(x0 - 44, y - 3, std::to_string(row), kDim);
    }
    for (const Landmark& l : landmarks) {
      if (l.row > firstRow || l.row < lastRow) continue;
      const int y = kTop + (kRowsPerStrip - 1 - (firstRow - l.row)) * kTile;
      p.fill(x0 - kRuler + 4, y, kRuler - 8 + w, 1, kMark);
      p.text(x0 - kRuler + 4, y + 3, std::to_string(l.progress), kMark);
      p.text(x0 - kRuler + 4, y + 13, l.name, kMark);
      p.text(x0 - kRuler + 4, y + 23, "row " + std::to_string(l.row), kMark);
    }
  }
  // The loop junction: the rows as the screen shows them, row h − 1 above row 1.
  const int jx = strips * stripWidth + kRuler;
  p.text(jx - kRuler + 4, kTop, "the loop:", kLoop);
  p.text(jx - kRuler + 4, kTop + 12, "row h-1 follows", kLoop);
  p.text(jx - kRuler + 4, kTop + 24, "row 1", kLoop);
  const int order[junctionRows] = {map.height - 4, map.height - 3, map.height - 2, map.height - 1, 1, 2, 3, 4};
  for (int k = 0; k < junctionRows; ++k) {
    const int y = kTop + 40 + k * kTile;
    map.drawRow(p, order[k], jx, y);
    p.text(jx - 44, y + 4, std::to_string(order[k]), kLoop);
  }
  // Marks beside the join, none across it: the seam itself must be seen.
  p.fill(jx - 12, kTop + 40 + 4 * kTile, 10, 1, kLoop);
  p.fill(jx + w + 2, kTop + 40 + 4 * kTile, 10, 1, kLoop);
  if (!p.save(argv[4], why)) return failed(why);
  return 0;
}
