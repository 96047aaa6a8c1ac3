// ground_objects_view: the ground of a stage's map with a script's ground objects drawn where
// they stand, for checking that each stands where it should: on stage 2's farmland, every
// structure on its pad, vehicles on the roads and mine layers on the water; on stage 6's rift,
// every turret on its ground work; on the title's stage-1 loop, the attract script's shutters,
// turrets on the roads and hatches in their bays, records past the loop's end drawn where the
// loop brings them. Strips read from the bottom up, left to right, like map_view.
//
//   ground_objects_view [--stage 1|2|6] <map> <tiles> <palette file> <script entry> <output png>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/little_endian.h"
#include "formats/stage_script.h"
#include "formats/tile_map_check.h"
#include "frames/attract.h"
#include "frames/stage2ground.h"
#include "frames/stage6turrets.h"
#include "tools/art/kit/contact_sheet.h"
#include "tools/files/output_file.h"
#include "tools/script/script_text.h"

namespace {

namespace g = frames::stage2ground;
namespace t = frames::stage6turrets;
namespace fa = frames::attract;
constexpr int kTile = 16;
constexpr int kRowsPerStrip = 120;
constexpr int kRuler = 60;
constexpr int kTop = 30;
constexpr uint32_t kPaper = 0x181C20, kDim = 0x8890A0;

int failed(const std::string& why) {
  std::fprintf(stderr, "ground_objects_view: %s\n", why.c_str());
  return 1;
}

// The frame a stage-2 ground object shows where it waits for the player.
const Frame* stage2Frame(int32_t type) {
  static const Frame* const structures[] = {
      &g::structure2,  &g::structure3,  &g::structure4,  &g::structure5,  &g::structure6,  &g::structure7,
      &g::structure8,  &g::structure9,  &g::structure10, &g::structure11, &g::structure12, &g::structure13,
      &g::structure14, &g::structure15, &g::structure16, &g::structure17, &g::structure18, &g::structure19,
      &g::structure20, &g::structure21, &g::structure22, &g::structure23, &g::structure24, &g::structure25,
      &g::structure26, &g::structure27};
  if (type >= 13 && type <= 38) return structures[type - 13];
  switch (type) {
    case 7:
      return &g::mineLayer0;
    case 10:
      return &g::vehicle0;
    case 39:
      return &g::turretBase0;
    default:
      return nullptr;
  }
}

// The frame a stage-6 turret shows when it appears: its shut hatch.
const Frame* stage6Frame(int32_t type) {
  switch (type) {
    case 5:
    case 11:
      return &t::sixShut;
    case 10:
      return &t::hatch0;
    default:
      return nullptr;
  }
}

// The frame an attract ground object shows as it appears.
const Frame* stage1Frame(int32_t type) {
  static const Frame* const frames[] = {&fa::targetA0, &fa::openingShut, &fa::turret0A, &fa::turret1A,
                                        &fa::turret2A, &fa::turret3A,    &fa::targetB0, &fa::hatchA0,
                                        &fa::hatchB0,  &fa::smallTarget0};
  return type >= 6 && type <= 15 ? frames[type - 6] : nullptr;
}

// What the view shows of each stage: the map rows its ground objects stand between; a last row
// of −1 is the map's whole loop (rows 1 … height − 1), which the records wrap around.
struct StageView {
  int number;
  const Frame* (*frameOf)(int32_t type);
  int firstRowUp, lastRowUp;
  const char* stretch;
};

const StageView kStageViews[] = {
    {2, stage2Frame, 520, 880, "the farmland"},  // from the coast to the base
    {6, stage6Frame, 0, 420, "the rift up to the mid-boss"},
    {1, stage1Frame, 0, -1, "the plateau's loop"},
};

}  // namespace

int main(int argc, char** argv) {
  const StageView* view = &kStageViews[0];
  if (argc == 8 && std::string(argv[1]) == "--stage") {
    view = nullptr;
    for (const StageView& v : kStageViews)
      if (std::to_string(v.number) == argv[2]) view = &v;
    argc -= 2;
    argv += 2;
  }
  if (argc != 6 || !view) {
    std::fprintf(
        stderr,
        "usage: ground_objects_view [--stage 1|2|6] <map> <tiles> <palette file> <script entry> <output png>\n");
    return 2;
  }
  const int firstRowUp = view->firstRowUp;
  const ScriptStage& stage = *scriptStage(view->number);
  std::vector<uint8_t> mapBytes, tiles, palette, scriptBytes;
  std::string why;
  if (!readWholeFile(argv[1], mapBytes, why) || !readWholeFile(argv[2], tiles, why) ||
      !readWholeFile(argv[3], palette, why) || !readWholeFile(argv[4], scriptBytes, why))
    return failed(why);
  const std::string fault = checkTileMap(argv[1], mapBytes.data(), mapBytes.size(), argv[2], tiles.size());
  if (!fault.empty()) return failed(fault);
  if (palette.size() != 768) return failed(std::string(argv[3]) + " is not a palette of 768 bytes");
  std::string warning;
  const std::vector<SpawnRecord> records = decodeStageScript(scriptBytes, warning);
  if (!warning.empty()) return failed(warning);
  const int width = static_cast<int>(readLittle32(mapBytes.data()));
  const int height = static_cast<int>(readLittle32(mapBytes.data() + 4));
  const bool wholeLoop = view->lastRowUp < 0;
  const int lastRowUp = wholeLoop ? height - 1 : view->lastRowUp;
  const int loopLines = (height - 1) * kTile;
  if (height <= lastRowUp || loopLines <= 0) return failed(std::string("the map is too short for ") + view->stretch);
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = rgbOf({static_cast<uint8_t>(palette[3 * i] & 63), static_cast<uint8_t>(palette[3 * i + 1] & 63),
                        static_cast<uint8_t>(palette[3 * i + 2] & 63)});

  const int strips = (lastRowUp - firstRowUp + kRowsPerStrip - 1) / kRowsPerStrip;
  const int stripWidth = kRuler + width * kTile;
  Picture p(strips * stripWidth + 10, kTop + kRowsPerStrip * kTile + 10, kPaper);
  p.text(10, 10, std::string(argv[4]) + " over " + argv[1] + ": " + view->stretch + ", from the bottom up", kDim);
  // Line L up from the map's bottom: strip, and y inside the picture.
  auto place = [&](int line, int& strip, int& y) {
    const int up = line - firstRowUp * kTile;
    strip = up / (kRowsPerStrip * kTile);
    y = kTop + kRowsPerStrip * kTile - 1 - up % (kRowsPerStrip * kTile);
  };
  for (int line = firstRowUp * kTile; line < lastRowUp * kTile; ++line) {
    int strip = 0, y = 0;
    place(line, strip, y);
    const int row = height - 1 - line / kTile, j = kTile - 1 - line % kTile;
    for (int x = 0; x < width * kTile; ++x) {
      const int32_t cell = static_cast<int32_t>(readLittle32(mapBytes.data() + 8 + 4 * (row * width + x / kTile)));
      p.set(strip * stripWidth + kRuler + x, y,
            colours[tiles[static_cast<size_t>(cell) * 256 + j * kTile + x % kTile]]);
    }
    if (line % (25 * kTile) == 0) p.text(strip * stripWidth + 4, y - 3, std::to_string(line), kDim);
  }
  for (const SpawnRecord& r : records) {
    const Frame* f = view->frameOf(r.type);
    if (!f) continue;
    // Where it stands on the map when it appears.
    const int line = wholeLoop ? groundMapLine(r, stage) % loopLines : groundMapLine(r, stage);
    if (line < firstRowUp * kTile || line >= lastRowUp * kTile) continue;
    int strip = 0, y = 0;
    place(line, strip, y);
    const std::vector<uint8_t> image = replayedFrame(*f);
    for (int j = 0; j < f->height; ++j)
      for (int i = 0; i < f->width; ++i) {
        const uint8_t v = image[static_cast<size_t>(j) * static_cast<size_t>(f->width) + static_cast<size_t>(i)];
        const int px = r.x + f->drawOffsetX + i, py = y + f->drawOffsetY + j;
        if (v && px >= 0 && px < width * kTile) p.set(strip * stripWidth + kRuler + px, py, colours[v]);
      }
  }
  if (!p.save(argv[5], why)) return failed(why);
  return 0;
}
