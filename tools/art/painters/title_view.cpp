// title_view: the title's two screens as the player will see them, for review: stage 1's first
// screen greyed, the title picture with its shadow (the ground two entries darker), and the menu
// (item 0 highlighted) or the options screen (row 1 highlighted, the knobs at delay 15 and
// volumes 127 and 200), every picture through its compiled stores at the place the menu puts it.
// The screen shows the playfield from x 32 (the title's camera) 256 pixels wide, drawn at twice
// its size.
//
//   title_view <map> <tiles> <palette file> <output png>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/little_endian.h"
#include "formats/tile_map_check.h"
#include "frames/title.h"
#include "tools/art/kit/contact_sheet.h"
#include "tools/files/output_file.h"

namespace {

namespace t = frames::title;
constexpr int kTile = 16, kScreenWidth = 256, kScreenHeight = 200, kCameraX = 32, kScale = 2, kGap = 16;
constexpr int kShadowOffset = 30;  // a game object's default shadow offset, both ways

int failed(const std::string& why) {
  std::fprintf(stderr, "title_view: %s\n", why.c_str());
  return 1;
}

struct Placed {
  const Frame* frame;
  int x, y;
};

class Screen {
 public:
  Screen(const std::vector<uint8_t>& map, const std::vector<uint8_t>& tiles) : pixels_(kScreenWidth * kScreenHeight) {
    const int width = static_cast<int>(readLittle32(map.data()));
    const int height = static_cast<int>(readLittle32(map.data() + 4));
    // The first screen: the map's bottom 200 lines.
    const int firstLine = height * kTile - kScreenHeight;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const int line = firstLine + y, column = kCameraX + x;
        const uint32_t tile = readLittle32(map.data() + 8 + 4 * ((line / kTile) * width + column / kTile));
        pixels_[static_cast<size_t>(y * kScreenWidth + x)] =
            tiles[tile * kTile * kTile + static_cast<uint32_t>((line % kTile) * kTile + column % kTile)];
      }
  }

  // The shadow as the game lays it: the frame's spans at half size, from the object's position
  // plus half its drawing offset plus the shadow offset, each ground pixel two entries on.
  void shadow(const Placed& p) {
    const ShadowSpanList* spans = p.frame->shadowSpans;
    const int ox = p.x + p.frame->drawOffsetX / 2 + kShadowOffset, oy = p.y + p.frame->drawOffsetY / 2 + kShadowOffset;
    int64_t at = 0;
    for (int32_t i = 0; i < spans->count; ++i) {
      at += spans->spans[i].destSkip;
      for (int32_t k = 0; k < spans->spans[i].length; ++k) {
        const int64_t row = (at + k) / 400, column = (at + k) % 400;
        darken(ox + static_cast<int>(column), oy + static_cast<int>(row));
      }
      at += spans->spans[i].length;
    }
  }

  void draw(const Placed& p) {
    const std::vector<uint8_t> image = replayedFrame(*p.frame);
    for (int y = 0; y < p.frame->height; ++y)
      for (int x = 0; x < p.frame->width; ++x)
        if (const uint8_t entry = image[static_cast<size_t>(y * p.frame->width + x)])
          put(p.x + p.frame->drawOffsetX + x, p.y + p.frame->drawOffsetY + y, entry);
  }

  void paste(Picture& picture, int left, int top, const std::array<Rgb6, 256>& colours) const {
    for (int y = 0; y < kScreenHeight * kScale; ++y)
      for (int x = 0; x < kScreenWidth * kScale; ++x)
        picture.set(left + x, top + y,
                    rgbOf(colours[pixels_[static_cast<size_t>((y / kScale) * kScreenWidth + x / kScale)]]));
  }

 private:
  bool inside(int px, int y) const {
    return px >= kCameraX && px < kCameraX + kScreenWidth && y >= 0 && y < kScreenHeight;
  }
  void put(int px, int y, uint8_t entry) {
    if (inside(px, y)) pixels_[static_cast<size_t>(y * kScreenWidth + px - kCameraX)] = entry;
  }
  void darken(int px, int y) {
    if (inside(px, y)) pixels_[static_cast<size_t>(y * kScreenWidth + px - kCameraX)] += 2;
  }
  std::vector<uint8_t> pixels_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: title_view <map> <tiles> <palette file> <output png>\n");
    return 2;
  }
  std::vector<uint8_t> map, tiles, palette;
  std::string why;
  if (!readWholeFile(argv[1], map, why) || !readWholeFile(argv[2], tiles, why) || !readWholeFile(argv[3], palette, why))
    return failed(why);
  const std::string fault = checkTileMap(argv[1], map.data(), map.size(), argv[2], tiles.size());
  if (!fault.empty()) return failed(fault);
  if (palette.size() != 768) return failed(std::string(argv[3]) + " is not a palette of 768 bytes");
  std::array<Rgb6, 256> colours;
  for (size_t i = 0; i < 256; ++i) colours[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};

  const Placed picture{&t::picture, 160, 50};
  Screen menu(map, tiles);
  menu.shadow(picture);
  for (const Placed& p : {Placed{&t::item0, 160, 110}, Placed{&t::item1, 160, 130}, Placed{&t::item2, 160, 150},
                          Placed{&t::item3, 160, 170}, Placed{&t::item0Lit, 160, 110}, picture})
    menu.draw(p);

  // Knob offsets: (25 − delay) × 100 / 25, volume × 100 / 255.
  Screen options(map, tiles);
  options.shadow(picture);
  for (const Placed& p : {Placed{&t::label0, 160, 100}, Placed{&t::label1, 160, 135}, Placed{&t::label2, 160, 170},
                          Placed{&t::bar, 160, 115}, Placed{&t::bar, 160, 150}, Placed{&t::bar, 160, 185},
                          Placed{&t::knob, 160 + 40, 115}, Placed{&t::knob, 160 + 49, 150},
                          Placed{&t::knob, 160 + 78, 185}, Placed{&t::label1Lit, 160, 135}, picture})
    options.draw(p);

  Picture out(2 * kScreenWidth * kScale + 3 * kGap, kScreenHeight * kScale + 2 * kGap + 12, 0x181C20);
  out.text(kGap, 6, "THE TITLE MENU (ITEM 0 LIT)   THE OPTIONS (ROW 1 LIT)   AS SHOWN: STAGE 1 GREYED", 0xE8E8E0);
  menu.paste(out, kGap, kGap + 12, colours);
  options.paste(out, 2 * kGap + kScreenWidth * kScale, kGap + 12, colours);
  if (!out.save(argv[4], why)) return failed(why);
  return 0;
}
