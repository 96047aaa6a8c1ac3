// make_stage6_ground: stage 6's tiles and its two maps, the ground and the nearer upper layer.
// Both are planned on grids of tile corners (tools/art/stage6/ground.h), every cell is painted
// from its corners, identical tiles are kept once (one tile set serves both layers, its tile 0
// clear), and the result is checked with the loader's own checks before it is written, so bad
// data fails the build and not the game. It prints where the stage's events stand on each map.
// Every ground turret of the stage scripts named stands on a ground work, a plated pad laid at
// the main-map line the script puts it on.
//
//   make_stage6_ground <palette plan> <output folder> [<stage script text>...]
//
// Writes <folder>/sortie6.til, <folder>/sortie6.map and <folder>/sortie6up.map.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "formats/tile_map_check.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/tile_set.h"
#include "tools/art/stage6/ground.h"
#include "tools/files/output_file.h"
#include "tools/script/script_text.h"

namespace {

// The ground works the turrets of the scripts need: one under each ground record. False, with
// the reason, for a script that cannot be read or breaks the stage's rules.
bool scriptWorks(const std::vector<std::string>& scripts, std::vector<GroundWork>& works, std::string& why) {
  const ScriptStage& stage = *scriptStage(6);
  for (const std::string& path : scripts) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes, why)) return false;
    std::vector<SpawnRecord> records;
    if (!compileScriptText(std::string(bytes.begin(), bytes.end()), stage, records, why)) {
      why = path + ": " + why;
      return false;
    }
    for (const SpawnRecord& r : records)
      if (makesGroundObject(r, stage)) works.push_back({groundMapLine(r, stage), r.x});
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_stage6_ground", argc, argv, {}, painter, "[<stage script text>...]"))
    return status;
  GroundRamps ramps;
  int lavaFirst = 0;
  std::array<bool, 256> groundEntries;
  std::string why;
  std::vector<GroundWork> works;
  if (!loadStage6Ramps(painter.plan, ramps, lavaFirst, why) ||
      !groundIndices(painter.plan, "pelk.pal", groundEntries, why) || !scriptWorks(painter.inputs, works, why))
    return painter.fail(why);

  constexpr int h = kStage6MapHeight;
  std::vector<int> clearRows = {0};
  for (int progress : {kFirstHoldProgress, kSecondHoldProgress})
    for (int row : upperRowsShownAt(h, progress)) clearRows.push_back(row);
  const Stage6Layout layout = layoutStage6(h, clearRows, works);

  TileSet tiles;
  tiles.add(std::vector<uint8_t>(256, 0));  // the clear tile
  std::map<std::string, int32_t> painted;
  auto cellTile = [&](const std::string& key, auto paint, bool upper, int32_t& id) {
    auto known = painted.find(key);
    if (known == painted.end()) {
      const std::vector<uint8_t> pixels = paint().quantise(ramps, 0.6);
      for (uint8_t entry : pixels)
        if (!(upper && entry == 0) && !groundEntries[entry])
          return painter.fail("tile " + key + " uses palette entry " + std::to_string(entry) +
                              ", which is not one of stage 6's ground colours");
      known = painted.emplace(key, tiles.add(pixels)).first;
    }
    id = known->second;
    return 0;
  };
  std::vector<int32_t> ground, upper;
  for (const GroundCell& cell : layout.ground) {
    int32_t id = 0;
    if (const int status = cellTile(
            "g" + cell.key(), [&] { return paintGroundCell(cell, ramps, lavaFirst); }, false, id))
      return status;
    ground.push_back(id);
  }
  for (const UpperCell& cell : layout.upper) {
    int32_t id = 0;
    if (cell.clear()) {
      upper.push_back(0);
      continue;
    }
    if (const int status = cellTile(
            "u" + cell.key(), [&] { return paintUpperCell(cell, ramps); }, true, id))
      return status;
    upper.push_back(id);
  }

  const std::vector<uint8_t> groundMap = tileMapBytes(layout.width, h, ground),
                             upperMap = tileMapBytes(layout.width, h, upper);
  const std::string fault = checkTileLayers("sortie6.map", groundMap.data(), groundMap.size(), "sortie6up.map",
                                            upperMap.data(), upperMap.size(), "sortie6.til", tiles.bytes.size());
  if (!fault.empty()) return painter.fail(fault);
  for (int row : clearRows)
    for (int x = 0; x < layout.width; ++x)
      if (upper[static_cast<size_t>(row * layout.width + x)] != 0)
        return painter.fail("upper row " + std::to_string(row) + " must stay clear, but column " + std::to_string(x) +
                            " is not");
  if (!writeFileAtomically(painter.folder + "/sortie6.til", tiles.bytes, why) ||
      !writeFileAtomically(painter.folder + "/sortie6.map", groundMap, why) ||
      !writeFileAtomically(painter.folder + "/sortie6up.map", upperMap, why))
    return painter.fail(why);
  std::printf("stage6: %d x %d maps, %zu tiles, %zu ground works\n", layout.width, h, tiles.bytes.size() / 256,
              works.size());
  for (auto [progress, what] : {std::pair{kMidBossProgress, "the mid-boss comes"},
                                {kFirstHoldProgress, "first hold"},
                                {kSecondHoldProgress, "second hold"}})
    std::printf("  %d (%s): ground row %d, upper row %d at the top of the screen\n", progress, what,
                groundTopRow(h, progress), upperTopRow(h, progress));
  return 0;
}
