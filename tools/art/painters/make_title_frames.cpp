// make_title_frames: the frame set `title`, the menu and options screen's pictures, drawn in the
// title's own colours (224-255), which it shows in colour over the greyed stage. The words are
// raised gold (the menu) and steel (the options) lettering, lit from the upper left, outlined in
// ink with a drop shadow; each has a highlighted copy, the word a shade brighter in its ink
// outline on a plate in 249, the entry the menu pulses. The slider bar is a steel rail, the knob a steel ball with a
// gem in 249, and the title picture chrome
// lettering on a steel blade, the one picture that casts a shadow. Sizes and boxes are the
// game's rules; every picture is centred on its object but the knob, which sits at the bar's
// left end.
//
//   make_title_frames <palette plan> <output folder>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/kit/painter.h"
#include "tools/art/title/lettering.h"

namespace {

enum TitleMaterial { kInk, kGold, kSteel, kCrimson, kHighlight, kSky };
constexpr uint8_t kOutline = 224, kDropShadow = 225, kHighlightEntry = 249;

struct Words {
  const char* name;
  const char* text;
  int width, height;
  TitleMaterial face;
};

// The menu's items and the options' labels, in the sizes the menu places them by.
constexpr Words kWords[] = {
    {"item0", "1 PLAYER", 113, 19, kGold}, {"item1", "2 PLAYERS", 128, 18, kGold}, {"item2", "OPTIONS", 94, 18, kGold},
    {"item3", "EXIT", 65, 19, kGold},      {"label0", "SPEED", 84, 19, kSteel},    {"label1", "SFX", 49, 18, kSteel},
    {"label2", "MUSIC", 84, 19, kSteel},
};
constexpr double kWordBar = 3.2;

// A face lit from the upper left, a little brighter toward the top.
ShadePixel lit(TitleMaterial m, const title::ReliefPoint& p) {
  return {m, 0.12 + 0.78 * p.light + 0.12 * (0.5 - p.y), p.height};
}

// The highlight's plate: every pixel the lettering leaves open, inside the frame with its corners
// cut, in 249. The letters keep their own colours, outline and shadow over it, so the chosen item
// reads whatever blue the pulse gives the plate, black included.
void plate(IndexedImage& image) {
  constexpr int kCorner = 2;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int fromSide = std::min(x, image.width - 1 - x), fromEnd = std::min(y, image.height - 1 - y);
      if (fromSide + fromEnd < kCorner) continue;
      uint8_t& pixel = image.pixels[static_cast<size_t>(y * image.width + x)];
      if (pixel == 0) pixel = kHighlightEntry;
    }
}

IndexedImage words(const Words& w, bool highlighted, const std::vector<Material>& materials) {
  ShadeImage image(w.width, w.height);
  title::drawLettering(image, w.text, title::frameArea(w.width, w.height, kWordBar), kWordBar,
                       [&](const title::ReliefPoint& p) {
                         ShadePixel face = lit(w.face, p);
                         if (highlighted)
                           face.tone = std::min(1.0, face.tone + 0.1);  // the chosen word a shade brighter
                         return face;
                       });
  QuantiseOptions q;
  q.dither = 0.4;
  IndexedImage out = quantise(image, materials, q);
  if (!highlighted) {
    title::outlineWithShadow(out, kOutline, kDropShadow);
    return out;
  }
  // The chosen word keeps its ink outline; the plate takes the place of its drop shadow.
  outlineImage(out, kOutline, true);
  plate(out);
  return out;
}

// The rail the knob slides along: a steel bar, rounded across, with a dark slot and gold ticks
// at every tenth of the knob's way.
IndexedImage bar(const std::vector<Material>& materials) {
  constexpr int kWidth = 114, kHeight = 11;
  ShadeImage image(kWidth, kHeight);
  for (int y = 2; y <= 8; ++y)
    for (int x = 1; x <= kWidth - 3; ++x) {
      const double across = (y - 5.0) / 3.5;  // −1 top … +1 foot
      const double end = std::min(x - 1, kWidth - 3 - x);
      if (end < 2 && std::abs(across) > 0.6 + 0.2 * end) continue;
      double tone = 0.55 - 0.45 * across;
      if (y == 5 && x >= 6 && x <= kWidth - 7) tone = 0.02;
      image.at(x, y) = {kSteel, tone, 1 - across * across};
    }
  for (int k = 0; k <= 10; ++k) {
    const int x = 9 + 10 * k;
    for (int y = 1; y <= 2; ++y) image.at(x, y) = {kGold, y == 1 ? 0.9 : 0.5, 1};
  }
  QuantiseOptions q;
  q.dither = 0.3;
  IndexedImage out = quantise(image, materials, q);
  title::outlineWithShadow(out, kOutline, kDropShadow);
  return out;
}

// The knob: a steel ball, lit from the upper left with a glint, set with a gem in the pulsing
// highlight; the steel keeps it in sight when the pulse takes the gem down to black.
IndexedImage knob(const std::vector<Material>& materials) {
  constexpr int kSize = 13;
  ShadeImage image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const double dx = x + 0.5 - 6.5, dy = y + 0.5 - 6.5, r = std::hypot(dx, dy);
      if (r > 5.6) continue;
      const double light = std::clamp((-dx - dy) / 5.6 * 0.7 + 0.4, 0.0, 1.0);
      if (std::hypot(dx + 2.2, dy + 2.2) < 1.2)
        image.at(x, y) = {kSteel, 1.0, 1};
      else if (r < 2.6)
        image.at(x, y) = {kHighlight, 1.0, 1};
      else
        image.at(x, y) = {kSteel, 0.15 + 0.8 * light, r > 4.3 ? 0.0 : 1.0};
    }
  QuantiseOptions q;
  q.dither = 0.3;
  IndexedImage out = quantise(image, materials, q);
  outlineImage(out, kOutline, false);
  return out;
}

// The title picture: the name in chrome, sky above its horizon and gold below, with a crimson
// bevel, over a steel blade that carries the studio's name.
IndexedImage picture(const std::vector<Material>& materials) {
  constexpr int kWidth = 203, kHeight = 63;
  ShadeImage image(kWidth, kHeight);
  constexpr double kNameBar = 9.0;
  title::drawLettering(image, "PELK", {8 + kNameBar / 2, 2 + kNameBar / 2, kWidth - 19 - kNameBar, 38}, kNameBar,
                       [](const title::ReliefPoint& p) {
                         if (p.height < 0.42) return ShadePixel{kCrimson, 0.1 + 0.9 * p.light, p.height};
                         if (p.y < 0.5) return ShadePixel{kSky, 0.98 - 0.9 * p.y + 0.2 * (p.light - 0.5), p.height};
                         return ShadePixel{kGold, 0.15 + 1.3 * (p.y - 0.5) + 0.25 * (p.light - 0.5), p.height};
                       });
  constexpr double kStudioBar = 2.2;
  title::drawLettering(image, "TAVREL", {72, 51, 58, 7}, kStudioBar,
                       [](const title::ReliefPoint& p) { return lit(kGold, p); });
  // The blade: a long plate with pointed ends, bevelled, behind everything; an ink line keeps the
  // lettering off it.
  const ShadeImage letters = image;
  auto letterAt = [&](int x, int y) { return letters.inside(x, y) && letters.at(x, y).material >= 0; };
  for (int y = 36; y <= 61; ++y)
    for (int x = 1; x < kWidth - 2; ++x) {
      const double mid = 48.5, halfHeight = 12.5;
      const double fromEnd = std::min(x - 1, kWidth - 3 - x);
      const double reach = std::min(halfHeight, fromEnd * 0.9);
      const double dy = y + 0.5 - mid;
      if (std::abs(dy) > reach || letterAt(x, y)) continue;
      bool nearLetter = false;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) nearLetter = nearLetter || letterAt(x + i, y + j);
      if (nearLetter) {
        image.at(x, y) = {kInk, 0.2, 0};
        continue;
      }
      const double edge = reach - std::abs(dy);
      double tone = 0.45 - 0.25 * dy / halfHeight;
      if (edge < 1.5) tone = dy < 0 ? 0.95 : 0.1;  // the upper bevel catches the light
      image.at(x, y) = {kSteel, tone, 0};
    }
  QuantiseOptions q;
  q.dither = 0.45;
  IndexedImage out = quantise(image, materials, q);
  title::outlineWithShadow(out, kOutline, kDropShadow);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const char* ramps[] = {"tink", "tgold", "tsteel", "tcrimson", "highlight", "tsky"};
  Painter painter;
  if (const int status = startPainter("make_title_frames", argc, argv, ramps, painter)) return status;
  std::string why;
  // The pictures are saved in the title's own colours, to be looked at as they will be shown.
  if (!buildPalette(painter.plan, "title.pal", painter.colours, why)) return painter.fail(why);

  std::vector<ArtFrame> frames;
  for (const Words& w : kWords)
    for (bool highlighted : {false, true})
      frames.push_back({std::string(w.name) + (highlighted ? "Lit" : ""), words(w, highlighted, painter.materials),
                        centredBox(w.width, w.height, "box", true)});
  frames.push_back({"bar", bar(painter.materials), centredBox(114, 11, "box", true)});
  frames.push_back({"knob", knob(painter.materials), "box -54 -6 -41 7 hit box offset -54 -6 shadowless"});
  frames.push_back({"picture", picture(painter.materials), centredBox(203, 63, "box")});
  return painter.writeSet("title", "title", frames, "");
}
