// make_stage2_ground: stage 2's tiles and map. The map is planned on a grid of tile corners,
// every cell is painted from its corners, road and structure, identical tiles are kept once,
// and the result is checked with the map loader's own checks before it is written, so bad data
// fails the build and not the game.
//
//   make_stage2_ground <palette plan> <output folder>
//
// Writes <folder>/stage2.til and <folder>/stage2.map.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "formats/tile_map_check.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/kit/tile_set.h"
#include "tools/art/models/ground_tiles.h"
#include "tools/art/stage2/ground_checks.h"
#include "tools/art/stage2/layout.h"
#include "tools/files/output_file.h"

namespace {

// About a thousand rows: the boss arrives at row h − 907, and his base lasts some 90 rows more.
constexpr int kMapHeight = 1000;
constexpr int kOpenWater = 29;
// The first screen whose every frame must show open water: the slow-down, from progress 7400.
constexpr int kSlowDownTopRow = kMapHeight - 463;

}  // namespace

int main(int argc, char** argv) {
  // The ground is painted on the plan's ground ramps, not on sprite materials.
  Painter painter;
  if (const int status = startPainter("make_stage2_ground", argc, argv, {}, painter)) return status;
  GroundRamps ramps;
  std::array<bool, 256> groundEntries;
  std::string why;
  if (!ramps.load(painter.plan, groundRampNames(), why) ||
      !groundIndices(painter.plan, "pelk2.pal", groundEntries, why))
    return painter.fail(why);

  const GroundLayout layout = layoutStage2(kMapHeight);
  TileSet tileSet;
  std::map<std::string, int32_t> painted;
  std::vector<int32_t> cells;
  for (const CellSpec& cell : layout.cells) {
    const std::string key = cell.key();
    auto known = painted.find(key);
    if (known == painted.end()) {
      const std::vector<uint8_t> pixels = paintTile(cell, ramps).quantise(ramps, 0.6);
      for (uint8_t entry : pixels)
        if (!groundEntries[entry])
          return painter.fail("tile " + key + " uses palette entry " + std::to_string(entry) +
                              ", which is not one of stage 2's ground colours");
      known = painted.emplace(key, tileSet.add(pixels)).first;
    }
    cells.push_back(known->second);
  }

  const std::vector<uint8_t>& tiles = tileSet.bytes;
  const std::vector<uint8_t> map = tileMapBytes(layout.width, layout.height, cells);

  const std::string fault = checkTileMap("stage2.map", map.data(), map.size(), "stage2.til", tiles.size());
  if (!fault.empty()) return painter.fail(fault);
  if (const int top = screenWithoutEntry(cells, layout.width, layout.height, tiles, kSlowDownTopRow, kOpenWater))
    return painter.fail("the screen whose top row is " + std::to_string(top) +
                        " shows no open water, so the slow stars would vanish there");
  if (!writeFileAtomically(painter.folder + "/stage2.til", tiles, why) ||
      !writeFileAtomically(painter.folder + "/stage2.map", map, why))
    return painter.fail(why);
  std::printf("stage2: %d x %d map, %zu tiles\n", layout.width, layout.height, tiles.size() / 256);
  return 0;
}
