// make_hud: the HUD's frame set. The font is drawn pixel by pixel: 5 × 5 strokes lit from white
// at the top to orange at the foot, with a dark shadow one pixel to the right and below, so the
// score reads over sea, land and fire alike. The bomb icon is a finned bomb, nose down, with a
// glint that runs down it now and then; the life icons are the players' own ships rendered small
// from the same model as their frames.
//
//   make_hud <palette plan> <output folder>
//
// Writes <folder>/hud.catalogue and its images in <folder>/hud/.
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/kit/relief.h"
#include "tools/art/kit/shade_image.h"
#include "tools/art/models/ship_model.h"

namespace {

constexpr int kGlyphHeight = 6;

// Each glyph's strokes, five rows of five columns ("1" and "I" three); '#' is a stroke. The
// shadow takes the column and row past them.
struct Glyph {
  char c;
  const char* rows[5];
};

// One glyph a line.
// clang-format off
constexpr Glyph kGlyphs[36] = {
    {'0', {".###.", "#...#", "#...#", "#...#", ".###."}},
    {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"####.", "....#", ".###.", "#....", "#####"}},
    {'3', {"####.", "....#", ".###.", "....#", "####."}},
    {'4', {"#..#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "####."}},
    {'6', {".###.", "#....", "####.", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", "..#.."}},
    {'8', {".###.", "#...#", ".###.", "#...#", ".###."}},
    {'9', {".###.", "#...#", ".####", "....#", ".###."}},
    {'A', {".###.", "#...#", "#####", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "####.", "#...#", "####."}},
    {'C', {".####", "#....", "#....", "#....", ".####"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "####.", "#....", "#####"}},
    {'F', {"#####", "#....", "####.", "#....", "#...."}},
    {'G', {".####", "#....", "#..##", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#####", "#...#", "#...#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}},
    {'J', {"....#", "....#", "....#", "#...#", ".###."}},
    {'K', {"#...#", "#..#.", "###..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "####.", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "####.", "#..#.", "#...#"}},
    {'S', {".####", "#....", ".###.", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'Y', {"#...#", ".#.#.", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "...#.", "..#..", ".#...", "#####"}},
};
// clang-format on

// The strokes' colour on each of their five rows, as steps down the fire ramp from its white
// top: bright where the light falls, warm toward the foot.
constexpr int kFaceSteps[5] = {0, 1, 2, 3, 4};

IndexedImage glyphImage(const Glyph& g, const std::vector<int>& fire, int shadow) {
  const int strokes = static_cast<int>(std::string(g.rows[0]).size());
  IndexedImage out;
  out.width = strokes + 1;
  out.height = kGlyphHeight;
  out.pixels.assign(static_cast<size_t>(out.width * out.height), 0);
  auto at = [&](int x, int y) -> uint8_t& { return out.pixels[static_cast<size_t>(y * out.width + x)]; };
  // The shadow first: the strokes moved right, down, and both; the strokes then cover it.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < strokes; ++x)
      if (g.rows[y][x] == '#')
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
          at(x + dx, y + dy) = static_cast<uint8_t>(shadow);
  const int top = static_cast<int>(fire.size()) - 1;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < strokes; ++x)
      if (g.rows[y][x] == '#') at(x, y) = static_cast<uint8_t>(fire[static_cast<size_t>(top - kFaceSteps[y])]);
  return out;
}

// The bomb, nose down: a rounded body tapering to a boxed tail. Materials: body, band, fins and
// the glint.
enum BombMaterial { kBody, kBand, kFins, kGlint, kBombMaterials };

ReliefModel bombModel(double glintY) {
  ReliefModel m;
  m.underside = 0.5;
  ReliefPart body;
  body.shape = Shape::ellipse(0, 1.4, 3.4, 5.4);
  body.material = kBody;
  body.height = 3.4;
  body.round = 3.2;
  body.gloss = 0.25;
  const int bodyPart = m.add(body);
  ReliefPart tail;
  tail.shape = Shape::polygon({{-2.6, -2.0}, {2.6, -2.0}, {1.1, -5.6}, {-1.1, -5.6}});
  tail.material = kBody;
  tail.height = 2.4;
  tail.round = 1.6;
  tail.gloss = 0.4;
  const int tailPart = m.add(tail);
  // Fins: two swept out to the sides, joined by the box's bar across the tail.
  ReliefPart fin;
  fin.shape = Shape::polygon({{0.8, -4.0}, {3.6, -6.2}, {3.7, -3.6}, {1.4, -2.4}});
  fin.material = kFins;
  fin.base = 0.6;
  fin.height = 0.9;
  fin.round = 0.8;
  fin.profile = EdgeProfile::chamfer;
  m.add(fin, true);
  ReliefPart bar;
  bar.shape = Shape::polygon({{-3.7, -7.1}, {3.7, -7.1}, {3.7, -5.9}, {-3.7, -5.9}});
  bar.material = kFins;
  bar.base = 0.6;
  bar.height = 1.0;
  bar.round = 0.6;
  m.add(bar);
  ReliefPart spine;
  spine.shape = Shape::capsule({0, -6.6}, {0, -3.8}, 0.5);
  spine.material = kFins;
  spine.base = 1.2;
  spine.height = 1.6;
  spine.round = 0.5;
  m.add(spine);
  // The warning band round the nose.
  m.paint({Shape::polygon({{-4, 3.2}, {4, 3.2}, {4, 4.4}, {-4, 4.4}}), kBand, 0.05, {bodyPart}});
  // The glint: a light band crossing the body, where the animation puts it.
  if (glintY > -10.0)
    m.paint({Shape::polygon({{-4, glintY - 1.6}, {4, glintY + 0.2}, {4, glintY + 1.4}, {-4, glintY - 0.4}}),
             kGlint,
             0.35,
             {bodyPart, tailPart}});
  return m;
}

constexpr int kBombWidth = 11, kBombHeight = 16;

IndexedImage renderBomb(double glintY, const std::vector<Material>& materials) {
  const ReliefModel model = bombModel(glintY);
  const ReliefRenderer renderer(model);
  ReliefView view = centredView(kBombWidth, kBombHeight, 0.0);
  const ShadeImage shade = renderer.render(view, shipLight());
  QuantiseOptions q;
  q.dither = 0.25;
  q.outline = 1;
  return quantise(shade, materials, q);
}

// The life icon: the level ship, small. An odd width keeps the fuselage on a middle column.
constexpr int kLifeWidth = 15, kLifeHeight = 14;
constexpr double kLifeScale = 0.375;

IndexedImage renderLife(const std::vector<Material>& materials) {
  const ReliefModel model = shipModel();
  const ReliefRenderer renderer(model);
  ReliefView view = centredView(kLifeWidth, kLifeHeight, 0.0);
  view.scale = kLifeScale;
  view.coverage = 0.4;
  return renderShipView(renderer, view, materials, 0.2);
}

}  // namespace

int main(int argc, char** argv) {
  // The bomb's materials in BombMaterial order, then the font's.
  const char* ramps[kBombMaterials + 1] = {"steel", "red", "steel", "steel", "fire"};
  Painter painter;
  if (const int status = startPainter("make_hud", argc, argv, ramps, painter)) return status;
  const std::vector<int>& fire = painter.materials[kBombMaterials].ramp;
  std::vector<Material> bomb(painter.materials.begin(), painter.materials.begin() + kBombMaterials);
  // Painted metal well short of the steel's white, so the glint stands out; the fins darker.
  bomb[kBody].ramp.resize(9);
  bomb[kFins].ramp.resize(7);

  std::vector<ArtFrame> frames;
  for (const Glyph& g : kGlyphs) {
    const bool digit = g.c >= '0' && g.c <= '9';
    const std::string name = (digit ? "digit" : "letter") + std::string(1, g.c);
    IndexedImage image = glyphImage(g, fire, 1);
    std::ostringstream box;
    box << "box 0 0 " << image.width << " " << kGlyphHeight << " hit box offset 0 0 shadowless";
    frames.push_back({name, std::move(image), box.str()});
  }

  std::ostringstream animations;
  // The bomb rests, then a glint runs down it in three quick steps.
  const double glints[4] = {-99.0, -4.5, -1.5, 1.6};
  const int shown[4] = {40, 3, 3, 3};
  animations << "\n# The bomb rests, then a glint runs down it.\nanimation bombIcon\n";
  for (int k = 0; k < 4; ++k) {
    const std::string name = "bomb" + std::to_string(k);
    frames.push_back({name, renderBomb(glints[k], bomb), centredBox(kBombWidth, kBombHeight, "box", true)});
    animations << "step 0 0 " << name << " " << shown[k] << " " << (k + 1) % 4 << "\n";
  }
  for (int look = 0; look < 2; ++look) {
    std::vector<Material> materials;
    std::string why;
    if (!shipMaterials(painter.plan, kShipLooks[look], materials, why)) return painter.fail(why);
    const std::string name = "life" + std::to_string(look);
    frames.push_back({name, renderLife(materials), centredBox(kLifeWidth, kLifeHeight, "box", true)});
    animations << "\n# Ship look " << look << ", still.\nanimation lifeIcon" << look << "\nstep 0 0 " << name
               << " 1 0\n";
  }
  return painter.writeSet("hud", "shared", frames, animations.str());
}
