// make_stage5_ground: stage 5's tiles and map. The ground is planned on a grid of tile corners
// (tools/art/stage5/ground.h), every cell is painted from its corners, identical tiles are kept
// once, and the result is checked with the loader's own checks before it is written, so bad data
// fails the build and not the game. Every tile keeps to the stage's ground ramps and never to a
// shade, so the shadow two entries on is always a darker ground colour. It prints where the
// stage's events stand on the map.
//
//   make_stage5_ground <palette plan> <output folder>
//
// Writes <folder>/stage5.til and <folder>/stage5.map.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "formats/tile_map_check.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/tile_set.h"
#include "tools/art/stage5/ground.h"
#include "tools/art/stage6/ground.h"
#include "tools/files/output_file.h"

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_stage5_ground", argc, argv, {}, painter)) return status;
  GroundRamps ramps;
  std::string why;
  std::array<bool, 256> groundEntries;
  if (!ramps.loadRamps(painter.plan, stage5RampNames(), why) ||
      !groundIndices(painter.plan, "pelk.pal", groundEntries, why))
    return painter.fail(why);
  std::array<bool, 256> stage5Entries{};
  for (const std::vector<int>& ramp : ramps.ramps)
    for (int entry : ramp) stage5Entries[static_cast<size_t>(entry)] = true;

  constexpr int h = kStage5MapHeight;
  const Stage5Layout layout = layoutStage5(h);
  TileSet tiles;
  std::map<std::string, int32_t> painted;
  std::vector<int32_t> cells;
  for (const Cell5& cell : layout.cells) {
    auto known = painted.find(cell.key());
    if (known == painted.end()) {
      const std::vector<uint8_t> pixels = paintStage5Cell(cell).quantise(ramps, 0.4);
      for (uint8_t entry : pixels)
        if (!stage5Entries[entry] || !groundEntries[entry])
          return painter.fail("tile " + cell.key() + " uses palette entry " + std::to_string(entry) +
                              ", which is not one of stage 5's ground colours");
      known = painted.emplace(cell.key(), tiles.add(pixels)).first;
    }
    cells.push_back(known->second);
  }
  const std::vector<uint8_t> map = tileMapBytes(layout.width, h, cells);
  if (const std::string fault = checkTileMap("stage5.map", map.data(), map.size(), "stage5.til", tiles.bytes.size());
      !fault.empty())
    return painter.fail(fault);
  if (!writeFileAtomically(painter.folder + "/stage5.til", tiles.bytes, why) ||
      !writeFileAtomically(painter.folder + "/stage5.map", map, why))
    return painter.fail(why);
  std::printf("stage5: %d x %d map, %zu tiles\n", layout.width, h, tiles.bytes.size() / 256);
  for (auto [progress, what] :
       {std::pair{200, "first screen"}, {kHoverBossProgress, "the boss comes"}, {kStillProgress, "the map stops"}})
    std::printf("  %d (%s): row %d at the top of the screen\n", progress, what, groundTopRow(h, progress));
  return 0;
}
