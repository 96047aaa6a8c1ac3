// make_stage1_ground: stage 1's tiles and map, the ground that scrolls by in grey behind the
// title. The map is planned on a grid of tile corners that wraps at the loop's length, every cell
// is painted from its corners, road and hatch, identical tiles are kept once, and the result is
// checked before it is written: the map loader's own checks, tiles only in the title palette's
// ground colours, no screen shown twice before the attract stage ends, and a loop join no rougher
// than the map's ordinary joins. A failure stops the build.
//
//   make_stage1_ground <palette plan> <output folder>
//
// Writes <folder>/stage1b.til and <folder>/stage1.map.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "formats/tile_map_check.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/kit/tile_set.h"
#include "tools/art/stage1/ground_checks.h"
#include "tools/art/stage1/layout.h"
#include "tools/files/output_file.h"

namespace {

// The loop of 263 rows: the attract stage scrolls from progress 200 to 4000, 238 rows beyond
// its first screen, and shows no row twice on the way.
constexpr int kMapHeight = 264;
constexpr int kAttractRows = (4000 - 200 + 15) / 16;

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_stage1_ground", argc, argv, {}, painter)) return status;
  GroundRamps ramps;
  std::array<bool, 256> groundEntries;
  std::array<Rgb6, 256> shown;
  std::string why;
  if (!ramps.loadRamps(painter.plan, stage1::groundRampNames(), why) ||
      !groundIndices(painter.plan, "title.pal", groundEntries, why) ||
      !buildPalette(painter.plan, "title.pal", shown, why))
    return painter.fail(why);

  const stage1::GroundLayout layout = stage1::layoutStage1(kMapHeight);
  TileSet tileSet;
  std::map<std::string, int32_t> painted;
  std::vector<int32_t> cells;
  for (const stage1::Cell& cell : layout.cells) {
    const std::string key = cell.key();
    auto known = painted.find(key);
    if (known == painted.end()) {
      const std::vector<uint8_t> pixels = stage1::paintTile(cell, ramps).quantise(ramps, 0.6);
      for (uint8_t entry : pixels)
        if (!groundEntries[entry])
          return painter.fail("tile " + key + " uses palette entry " + std::to_string(entry) +
                              ", which is not one of stage 1's ground colours");
      known = painted.emplace(key, tileSet.add(pixels)).first;
    }
    cells.push_back(known->second);
  }

  const std::vector<uint8_t>& tiles = tileSet.bytes;
  const std::vector<uint8_t> map = tileMapBytes(layout.width, layout.height, cells);

  std::vector<uint8_t> greys(256);
  for (size_t i = 0; i < 256; ++i) greys[i] = static_cast<uint8_t>(greyOf(shown[i]));
  const std::string fault = checkTileMap("stage1.map", map.data(), map.size(), "stage1b.til", tiles.size());
  if (!fault.empty()) return painter.fail(fault);
  if (const int repeats = stage1::repeatedScreens(cells, layout.width, layout.height, kAttractRows))
    return painter.fail(std::to_string(repeats) + " screens of stage 1 repeat before the attract stage ends");
  if (!stage1::loopJoinIsOrdinary(cells, layout.width, layout.height, tiles, greys, 0.95))
    return painter.fail("the loop's join, row " + std::to_string(layout.height - 1) +
                        " above row 1, is rougher than the map's ordinary joins");
  if (!writeFileAtomically(painter.folder + "/stage1b.til", tiles, why) ||
      !writeFileAtomically(painter.folder + "/stage1.map", map, why))
    return painter.fail(why);
  std::printf("stage1: %d x %d map, %zu tiles\n", layout.width, layout.height, tiles.size() / 256);
  return 0;
}
