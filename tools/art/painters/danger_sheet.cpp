// danger_sheet: the review picture of danger that reads. Every enemy bullet, shell, beam and mine
// of stage 2 (tools/art/stage2/hazard_frames.h), each distinct frame in step order, beside every
// frame of the player's shots, at four times their size, each drawn twice: over the farmland and
// over open sea, cut from the stage's own map, as the player meets them.
//
//   danger_sheet <map> <tiles> <palette file> <output png>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "formats/little_endian.h"
#include "formats/tile_map_check.h"
#include "frames/shots.h"
#include "frames/stage2air.h"
#include "frames/stage2boss.h"
#include "frames/stage2ground.h"
#include "tools/art/kit/contact_sheet.h"
#include "tools/art/stage2/hazard_frames.h"
#include "tools/files/output_file.h"

namespace {

constexpr int kScale = 4;
constexpr int kTile = 16;
constexpr int kMarginPx = 4;      // game pixels of ground round each frame
constexpr int kFarmlandUp = 640;  // map rows up from the bottom: fields, roads and a village
constexpr int kSeaUp = 4;         // the open sea where the stage starts
constexpr int kColumnWidth = 740;
constexpr int kMargin = 12;
constexpr int kGap = 10;
constexpr uint32_t kPaper = 0x202428, kInk = 0xE8E8E0, kDim = 0x9098A0;

int failed(const std::string& why) {
  std::fprintf(stderr, "danger_sheet: %s\n", why.c_str());
  return 1;
}

struct Ground {
  int width = 0, height = 0;
  std::vector<uint8_t> map, tiles;
  uint32_t colours[256];

  // The ground pixel x across and `line` lines up from the map's bottom.
  uint32_t at(int x, int line) const {
    const int row = height - 1 - line / kTile, j = kTile - 1 - line % kTile;
    const int col = ((x / kTile) % width + width) % width;
    const auto cell = readLittle32(map.data() + 8 + 4 * static_cast<size_t>(row * width + col));
    return colours[tiles[static_cast<size_t>(cell) * 256 + static_cast<size_t>(j * kTile + x % kTile)]];
  }
};

// A frame at kScale over a patch of ground whose bottom-left lies `line` lines up, x across.
Picture overGround(const Frame& f, const Ground& g, int x0, int line) {
  const int w = f.width + 2 * kMarginPx, h = f.height + 2 * kMarginPx;
  Picture p(w * kScale, h * kScale, kPaper);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.fill(x * kScale, y * kScale, kScale, kScale, g.at(x0 + x, line + h - 1 - y));
  const std::vector<uint8_t> image = replayedFrame(f);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      if (const uint8_t v = image[static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x)])
        p.fill((x + kMarginPx) * kScale, (y + kMarginPx) * kScale, kScale, kScale, g.colours[v]);
  return p;
}

struct Group {
  std::string title;
  std::vector<const Frame*> frames;
};

// Lays the groups out in a column from (left, top); returns the bottom.
int drawColumn(std::vector<std::pair<Picture, std::pair<int, int>>>& placed,
               std::vector<std::pair<std::string, std::pair<int, int>>>& labels, const std::vector<Group>& groups,
               const Ground& g, int left, int top) {
  int y = top;
  for (const Group& group : groups) {
    labels.push_back({group.title, {left, y}});
    y += kTextHeight + 6;
    int x = left, rowHeight = 0;
    for (const Frame* f : group.frames) {
      Picture farm = overGround(*f, g, 40 + x / kScale, kFarmlandUp * kTile);
      Picture sea = overGround(*f, g, 40 + x / kScale, kSeaUp * kTile);
      if (x > left && x + farm.width > left + kColumnWidth) {
        x = left;
        y += rowHeight + kGap;
        rowHeight = 0;
      }
      const int w = farm.width, h = farm.height;
      placed.push_back({std::move(farm), {x, y}});
      placed.push_back({std::move(sea), {x, y + h}});
      x += w + kGap;
      rowHeight = std::max(rowHeight, 2 * h);
    }
    y += rowHeight + 2 * kGap;
  }
  return y;
}

const FrameSet* setNamed(const std::vector<const FrameSet*>& sets, const char* name) {
  for (const FrameSet* s : sets)
    if (std::strcmp(s->name, name) == 0) return s;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: danger_sheet <map> <tiles> <palette file> <output png>\n");
    return 2;
  }
  Ground g;
  std::vector<uint8_t> palette;
  std::string why;
  if (!readWholeFile(argv[1], g.map, why) || !readWholeFile(argv[2], g.tiles, why) ||
      !readWholeFile(argv[3], palette, why))
    return failed(why);
  const std::string fault = checkTileMap(argv[1], g.map.data(), g.map.size(), argv[2], g.tiles.size());
  if (!fault.empty()) return failed(fault);
  if (palette.size() != 768) return failed(std::string(argv[3]) + " is not a palette of 768 bytes");
  g.width = static_cast<int>(readLittle32(g.map.data()));
  g.height = static_cast<int>(readLittle32(g.map.data() + 4));
  if (g.height <= kFarmlandUp + 8) return failed("the map is too short for the farmland");
  for (int i = 0; i < 256; ++i)
    g.colours[i] = rgbOf({static_cast<uint8_t>(palette[3 * i] & 63), static_cast<uint8_t>(palette[3 * i + 1] & 63),
                          static_cast<uint8_t>(palette[3 * i + 2] & 63)});

  const std::vector<const FrameSet*> sets = {&frames::stage2ground::frameSet, &frames::stage2air::frameSet,
                                             &frames::stage2boss::frameSet};
  std::vector<Group> hazards;
  for (const SetAnimation& h : kStage2Hazards) {
    const FrameSet* set = setNamed(sets, h.set);
    const NamedAnimation* animation = nullptr;
    for (int32_t a = 0; set && a < set->animationCount; ++a)
      if (std::strcmp(set->animations[a].name, h.animation) == 0) animation = &set->animations[a];
    if (!animation) return failed(std::string("no animation ") + h.set + "::" + h.animation);
    Group group{std::string(h.set) + " " + h.animation, {}};
    for (int32_t s = 0; s < animation->stepCount; ++s)
      if (std::find(group.frames.begin(), group.frames.end(), animation->steps[s].frame) == group.frames.end())
        group.frames.push_back(animation->steps[s].frame);
    hazards.push_back(group);
  }
  std::vector<Group> shots;
  const FrameSet& own = frames::shots::frameSet;
  for (int32_t i = 0; i < own.frameCount; ++i) {
    // One group a weapon: the frames' names up to their numbers.
    std::string weapon = own.frames[i].name;
    while (!weapon.empty() &&
           (std::isdigit(static_cast<unsigned char>(weapon.back())) || weapon.back() == 'a' || weapon.back() == 'b'))
      weapon.pop_back();
    auto group =
        std::find_if(shots.begin(), shots.end(), [&](const Group& known) { return known.title == "shots " + weapon; });
    if (group == shots.end()) group = shots.insert(shots.end(), Group{"shots " + weapon, {}});
    group->frames.push_back(own.frames[i].frame);
  }

  std::vector<std::pair<Picture, std::pair<int, int>>> placed;
  std::vector<std::pair<std::string, std::pair<int, int>>> labels;
  const int top = kMargin + 3 * (kTextHeight + 6);
  const int left = drawColumn(placed, labels, hazards, g, kMargin, top);
  const int right = drawColumn(placed, labels, shots, g, 2 * kMargin + kColumnWidth, top);
  Picture sheet(3 * kMargin + 2 * kColumnWidth, std::max(left, right) + kMargin, kPaper);
  sheet.text(kMargin, kMargin, "danger that reads: the enemies' hazards (left) beside the player's shots (right)",
             kInk);
  sheet.text(kMargin, kMargin + kTextHeight + 6,
             "at 4x, each over the farmland (upper) and the open sea (lower) of stage2.map", kDim);
  for (const auto& [picture, at] : placed) sheet.paste(picture, at.first, at.second);
  for (const auto& [text, at] : labels) sheet.text(at.first, at.second, text, kInk);
  if (!sheet.save(argv[4], why)) return failed(why);
  return 0;
}
