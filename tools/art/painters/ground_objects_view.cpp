// ground_objects_view: the farmland of a stage-2 map with a script's ground objects drawn where
// they stand (structures, turrets, vehicles, mine layers), for checking that every structure
// stands on its pad, vehicles on the roads and mine layers on the water; with --stage 1, the
// title's stage-1 loop with the attract script's ground objects (shutters, turrets on the roads,
// hatches in their bays), the records past the loop's end drawn where the loop brings them.
// Strips read from the bottom up, left to right, like map_view.
//
//   ground_objects_view [--stage 1] <map> <tiles> <palette file> <script entry> <output png>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/little_endian.h"
#include "formats/stage_script.h"
#include "formats/tile_map_check.h"
#include "frames/attract.h"
#include "frames/stage2ground.h"
#include "tools/art/kit/contact_sheet.h"
#include "tools/files/output_file.h"
#include "tools/script/script_text.h"

namespace {

namespace g = frames::stage2ground;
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
const Frame* stage2FrameOf(int32_t type) {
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

// The frame an attract ground object shows as it appears.
const Frame* stage1FrameOf(int32_t type) {
  static const Frame* const frames[] = {&fa::targetA0,  &fa::openingShut, &fa::turret0A, &fa::turret1A,
                                        &fa::turret2A,  &fa::turret3A,    &fa::targetB0, &fa::hatchA0,
                                        &fa::hatchB0,   &fa::smallTarget0};
  return type >= 6 && type <= 15 ? frames[type - 6] : nullptr;
}

// What the view shows of a stage: the rows up from the map's bottom, the frames, and the map
// line a record's object stands on when it appears (the view's top row shows line progress + 7).
struct StageView {
  const ScriptStage* stage;
  int firstRowUp, lastRowUp;  // the last: −1 for the map's whole loop
  const char* ground;
  const Frame* (*frameOf)(int32_t type);
};

const StageView kStage2View{scriptStage(2), 520, 880, "the farmland", stage2FrameOf};  // the coast to the base
const StageView kStage1View{scriptStage(1), 0, -1, "the plateau's loop", stage1FrameOf};

}  // namespace

int main(int argc, char** argv) {
  const StageView* view = &kStage2View;
  if (argc == 8 && std::string(argv[1]) == "--stage" && std::string(argv[2]) == "1") {
    view = &kStage1View;
    argv += 2;
    argc -= 2;
  }
  if (argc != 6) {
    std::fprintf(stderr, "usage: ground_objects_view [--stage 1] <map> <tiles> <palette file> <script entry> <output png>\n");
    return 2;
  }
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
  // The loop: rows 1 … height − 1, line 0 at the bottom row.
  const int loopLines = (height - 1) * kTile;
  const int firstRowUp = view->firstRowUp;
  const int lastRowUp = view->lastRowUp < 0 ? height - 1 : view->lastRowUp;
  if (height <= lastRowUp) return failed(std::string("the map is too short for ") + view->ground);
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = rgbOf({static_cast<uint8_t>(palette[3 * i] & 63), static_cast<uint8_t>(palette[3 * i + 1] & 63),
                        static_cast<uint8_t>(palette[3 * i + 2] & 63)});

  const int strips = (lastRowUp - firstRowUp + kRowsPerStrip - 1) / kRowsPerStrip;
  const int stripWidth = kRuler + width * kTile;
  Picture p(strips * stripWidth + 10, kTop + kRowsPerStrip * kTile + 10, kPaper);
  p.text(10, 10, std::string(argv[4]) + " over " + argv[1] + ": " + view->ground + ", from the bottom up", kDim);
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
    const ScriptType* t = view->stage->find(r.type);
    // Where it stands on the map: a structure 40 lines above the top row when due, others 20.
    int line = r.trigger - view->stage->lead + 7 + (t && t->structure ? 40 : 20);
    if (view->lastRowUp < 0) line %= loopLines;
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
