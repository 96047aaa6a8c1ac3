// make_effects: the small effects, the power-up items, the medals and the bonus carrier. Wreckage
// is jagged metal lit from the upper left; sparks are white-hot specks; puffs are smoke that thins
// away; items are lit capsules, each with its own colour and a symbol that reads at a glance;
// medals are gold coins turning on their axis; the carrier is a teal pod with a red beacon, so
// it never reads as a coin.
//
//   make_effects <palette plan> <output folder>
//
// Writes <folder>/effects.catalogue and its images in <folder>/effects/.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/noise.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/kit/shade_image.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Materials, in the order of the ramps loaded in main.
enum EffectMaterial { kSteel, kRust, kFire, kSmoke, kRed, kBlue, kGreen, kTeal, kViolet, kGold, kIce, kOlive, kCount };
constexpr const char* kRamps[kCount] = {"steel", "rust", "fire",   "smoke", "red", "blue",
                                        "green", "teal", "violet", "gold",  "ice", "olive"};

// Towards the light: upper left, above.
constexpr double kLightX = -0.55, kLightY = -0.62, kLightZ = 0.56;

double lightOn(double nx, double ny, double nz) {
  const double len = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
  return std::max(0.0, (nx * kLightX + ny * kLightY + nz * kLightZ) / len);
}

// --- wreckage ---------------------------------------------------------------------------------

// A torn plate: a jagged polygon round the middle, two facets lit differently, a rusted edge.
ShadeImage paintShard(int w, int h, uint32_t seed) {
  ShadeImage out(w, h);
  ArtRandom random(seed);
  const int corners = 5 + random.below(3);
  std::vector<double> radius(static_cast<size_t>(corners));
  for (double& r : radius) r = random.between(0.55, 1.05);
  const double cx = w / 2.0, cy = h / 2.0;
  const double fold = random.between(0.0, kPi);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5 - cx) / (w / 2.0), v = (y + 0.5 - cy) / (h / 2.0);
      double a = std::atan2(v, u);
      if (a < 0) a += 2 * kPi;
      const double t = a / (2 * kPi) * corners;
      const int i = static_cast<int>(t) % corners;
      const double f = t - std::floor(t);
      const double edge = radius[static_cast<size_t>(i)] * (1 - f) + radius[static_cast<size_t>((i + 1) % corners)] * f;
      const double r = std::sqrt(u * u + v * v);
      // The smallest pieces are filled whole: a speck has no room for holes.
      if (r > edge && w * h > 6) continue;
      // The plate is bent along a line: one side faces the light, the other turns away.
      const bool front = std::cos(fold) * u + std::sin(fold) * v < 0;
      ShadePixel& p = out.at(x, y);
      const double tone = (front ? 0.8 : 0.32) - 0.25 * (u + v) * 0.5 + 0.15 * (hashUnit(x, y, 0, seed) - 0.5);
      p.material = r > edge * 0.8 && hashUnit(x, y, 1, seed) < 0.45 ? kRust : kSteel;
      p.tone = std::clamp(tone, 0.05, 1.0);
    }
  return out;
}

// --- sparks and smoke -------------------------------------------------------------------------

// A speck of fire: `heat` 1 is white-hot, lower cools through yellow to orange.
ShadeImage paintSpeck(int w, int h, double heat, double fade) {
  ShadeImage out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      ShadePixel& p = out.at(x, y);
      p.material = kFire;
      // The leading pixel burns brightest; the tail is a shade cooler.
      p.tone = std::clamp(heat - fade * (x + y), 0.2, 1.0);
    }
  return out;
}

// A puff of smoke: a lit ball that thins out from its middle as it fades (age 0 … 1).
ShadeImage paintPuff(int w, int h, double age, uint32_t seed) {
  ShadeImage out(w, h);
  const double cx = w / 2.0, cy = h / 2.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5 - cx) / (w / 2.0), v = (y + 0.5 - cy) / (h / 2.0);
      const double r2 = u * u + v * v;
      if (r2 > 1.0) continue;
      if (hashUnit(x, y, static_cast<int32_t>(age * 10), seed) < age * 0.6 * (1.2 - r2)) continue;
      ShadePixel& p = out.at(x, y);
      const double nz = std::sqrt(1.0 - r2);
      // A young puff still glows at its heart.
      if (age < 0.15 && r2 < 0.3) {
        p.material = kFire;
        p.tone = 0.55;
        continue;
      }
      p.material = kSmoke;
      p.tone = std::clamp((0.25 + 0.75 * lightOn(u, v, nz)) * (1.0 - 0.6 * age), 0.0, 1.0);
    }
  return out;
}

// A chunk striking the ground (stage k of 0 … 5): a white flash at the foot of the frame that
// throws sparks out, then a cloud of dust that rises out of it and thins away. The ground lies
// along the bottom row; the dust is lit from the upper left.
ShadeImage paintLanding(int w, int h, int k, uint32_t seed) {
  ShadeImage out(w, h);
  const double cx = w / 2.0, groundY = h - 0.5;
  // The flash: largest at the strike, gone by stage 3.
  const double flash = k == 0 ? 2.2 : k == 1 ? 3.2 : k == 2 ? 2.0 : 0.0;
  // The dust: a dome on the ground that grows, then a ball that lifts off it and thins.
  const bool rising = k >= 4;
  const double dustRx = rising ? 3.7 : 1.5 + 0.7 * k, dustRy = rising ? 3.3 + 0.4 * (k - 4) : 1.0 + 0.9 * k;
  const double dustY = rising ? h - 3.8 - 1.2 * (k - 4) : groundY;
  const double breakup = rising ? 0.25 + 0.25 * (k - 4) : std::max(0.0, (k - 2) / 5.0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5 - cx) / dustRx, v = (dustY - (y + 0.5)) / dustRy;
      const double r2 = u * u + v * v;
      ShadePixel& p = out.at(x, y);
      const double fu = (x + 0.5 - cx) / std::max(flash, 0.1), fv = (groundY - (y + 0.5)) / std::max(flash, 0.1);
      if (flash > 0 && fu * fu + fv * fv <= 1.0) {
        p.material = kFire;
        p.tone = std::clamp(1.05 - 0.3 * std::sqrt(fu * fu + fv * fv) - 0.1 * k, 0.3, 1.0);
        continue;
      }
      if (k > 0 && r2 <= 1.0 && (rising || v >= 0) && hashUnit(x, y, k, seed) >= breakup * (0.5 + r2)) {
        p.material = k < 2 ? kRust : kSmoke;
        const double nz = std::sqrt(std::max(0.0, 1.0 - r2));
        p.tone = std::clamp((0.3 + 0.7 * lightOn(u, -v, nz)) * (1.0 - 0.3 * breakup), 0.05, 1.0);
      }
    }
  // Sparks thrown out sideways and up in the first stages, flying further each stage.
  if (k >= 1 && k <= 3) {
    const int reach = k + 1;
    const int sparks[3][2] = {{-reach, -reach}, {reach, -reach + 1}, {-reach + 1, -reach - 1}};
    for (const auto& s : sparks) {
      const int px = static_cast<int>(cx) + s[0], py = h - 1 + s[1];
      if (!out.inside(px, py)) continue;
      ShadePixel& p = out.at(px, py);
      p.material = kFire;
      p.tone = 1.0 - 0.2 * (k - 1);
    }
  }
  return out;
}

// --- items ------------------------------------------------------------------------------------

// 5 × 7 glyphs for the items' letters.
struct Glyph {
  const char* rows[7];
};
constexpr Glyph kGlyphA{{".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}};
constexpr Glyph kGlyphB{{"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}};
constexpr Glyph kGlyphM{{"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}};
constexpr Glyph kGlyphH{{"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}};
constexpr Glyph kGlyphS{{".####", "#....", "#....", ".###.", "....#", "....#", "####."}};
// "1UP" in 3 × 5 letters.
constexpr const char* kOneUp[5] = {".#..#.#.##.", "##..#.#.#.#", ".#..#.#.##.", ".#..#.#.#..", "###.###.#.."};

// A capsule lying across the frame, lit from the upper left, with a glint that runs round it
// (phase 0 … 1) and a symbol stamped on its face in white with a dark drop shadow.
ShadeImage paintCapsule(int w, int h, int material, double phase, const std::function<bool(int, int)>& symbol,
                        int symbolW, int symbolH) {
  ShadeImage out(w, h);
  const double cx = w / 2.0, cy = h / 2.0;
  const double rx = w / 2.0 - 1.0, ry = h / 2.0 - 1.0;
  const double glintX = std::cos(phase * 2 * kPi) * 0.55, glintY = -0.45;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A superellipse: a capsule with round corners rather than a ball.
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      const double s = std::pow(std::fabs(u), 3.0) + std::pow(std::fabs(v), 3.0);
      if (s > 1.0) continue;
      const double nz = std::sqrt(std::max(0.0, 1.0 - std::min(1.0, s)));
      double tone = 0.12 + 0.85 * lightOn(u * 0.8, v * 0.8, nz);
      const double g = (u - glintX) * (u - glintX) + (v - glintY) * (v - glintY);
      ShadePixel& p = out.at(x, y);
      p.material = material;
      if (g < 0.05) {
        p.material = kIce;
        tone = 1.0;
      }
      p.tone = std::clamp(tone, 0.0, 1.0);
    }
  const int sx = (w - symbolW) / 2, sy = (h - symbolH) / 2;
  for (int y = 0; y < symbolH; ++y)
    for (int x = 0; x < symbolW; ++x) {
      if (!symbol(x, y)) continue;
      ShadePixel& shadow = out.at(sx + x + 1, sy + y + 1);
      if (shadow.material >= 0 && !(shadow.material == kSteel && shadow.tone > 0.9)) {
        shadow.material = material;
        shadow.tone = 0.0;
      }
      ShadePixel& p = out.at(sx + x, sy + y);
      p.material = kSteel;
      p.tone = 1.0;
    }
  return out;
}

std::function<bool(int, int)> glyph(const Glyph& g) {
  return [&g](int x, int y) { return g.rows[y][x] == '#'; };
}

// The bomb item: a fat round bomb with fins and a burning fuse, rocking as it turns.
ShadeImage paintBomb(int w, int h, int frame) {
  ShadeImage out(w, h);
  const double cx = w / 2.0 - 0.5, cy = h / 2.0 + 1.5, r = 7.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r;
      const double r2 = u * u + v * v;
      ShadePixel& p = out.at(x, y);
      if (r2 <= 1.0) {
        p.material = kOlive;
        p.tone = std::clamp(0.1 + 0.9 * lightOn(u, v, std::sqrt(1.0 - r2)), 0.0, 1.0);
        // A gold band round the bomb's waist.
        if (std::fabs(v + 0.1 * u) < 0.14) p.material = kGold;
        continue;
      }
      // The tail fins to the lower right.
      const double fx = x + 0.5 - (cx + 6.0), fy = y + 0.5 - (cy + 5.5);
      if (std::fabs(fx - fy) < 1.3 && fx > -1.0 && fx < 3.0) {
        p.material = kSteel;
        p.tone = 0.45;
      }
    }
  // The fuse to the upper right, its spark flickering.
  for (int k = 0; k < 4; ++k) {
    ShadePixel& p = out.at(static_cast<int>(cx) + 4 + k / 2, static_cast<int>(cy) - 7 - k);
    p.material = kSmoke;
    p.tone = 0.8;
  }
  const int sparkX = static_cast<int>(cx) + 6, sparkY = static_cast<int>(cy) - 11;
  const int spread = frame == 1 ? 2 : 1;
  for (int d = -spread; d <= spread; ++d) {
    for (const auto& [dx, dy] : {std::pair{d, 0}, std::pair{0, d}}) {
      const int px = sparkX + dx, py = sparkY + dy;
      if (!out.inside(px, py)) continue;
      ShadePixel& p = out.at(px, py);
      p.material = kFire;
      p.tone = d == 0 ? 1.0 : 0.7 - 0.1 * frame;
    }
  }
  return out;
}

// --- medals and the carrier -------------------------------------------------------------------

// A gold coin seen at the turn whose outline fits the frame: full face, narrowing, edge on.
// `star` embosses a five-pointed star (the big medal); the small one carries a raised ring.
ShadeImage paintCoin(int w, int h, double turn, bool star) {
  ShadeImage out(w, h);
  const double cx = w / 2.0, cy = h / 2.0;
  // Half a pixel in from the frame's edge, where the outline goes.
  const double rx = w / 2.0 - 0.6, ry = h / 2.0 - 0.6;
  const double faceShare = std::cos(turn);  // 1: full face; near 0: edge on
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      const double r2 = u * u + v * v;
      if (r2 > 1.0) continue;
      ShadePixel& p = out.at(x, y);
      p.material = kGold;
      // The face is a slightly domed disc; its normal tilts with the turn.
      const double nx = u * 0.35 + std::sin(turn) * 0.8, ny = v * 0.35;
      double tone = 0.2 + 0.8 * lightOn(nx, ny, std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny)));
      // The rim, a raised ring near the edge.
      if (r2 > 0.72) tone = r2 > 0.9 ? tone * 0.55 : std::min(1.0, tone + 0.2);
      if (faceShare > 0.3 && r2 < 0.6) {
        // The face's relief: a star or a ring, lit on its upper-left slopes.
        const double fu = u / std::max(0.3, faceShare), fv = v;
        bool raised;
        if (star) {
          const double a = std::atan2(fv, fu) + kPi / 2;
          const double spike = 0.24 + 0.26 * std::pow(std::fabs(std::cos(a * 2.5)), 3.0);
          raised = fu * fu + fv * fv < spike * spike * 2.2;
        } else {
          const double rr = std::sqrt(fu * fu + fv * fv);
          raised = std::fabs(rr - 0.38) < 0.1;
        }
        if (raised) tone = std::min(1.0, tone + 0.35 - 0.3 * (u + v));
      }
      p.tone = std::clamp(tone, 0.0, 1.0);
    }
  return out;
}

// The bonus carrier: a teal pod turning on its axis, a red beacon at its heart that pulses.
ShadeImage paintPod(int w, int h, int frame) {
  ShadeImage out(w, h);
  const double cx = w / 2.0, cy = h / 2.0;
  const double rx = w / 2.0 - 0.6, ry = h / 2.0 - 0.6;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      // A spindle: pointed top and bottom, so it reads as a craft, not a coin.
      const double widthAt = 1.0 - v * v;
      if (std::fabs(u) > widthAt || std::fabs(v) > 1.0) continue;
      ShadePixel& p = out.at(x, y);
      const double nu = u / std::max(0.2, widthAt);
      p.material = kTeal;
      p.tone = std::clamp(0.15 + 0.85 * lightOn(nu, v * 0.6, std::sqrt(std::max(0.0, 1.0 - nu * nu))), 0.0, 1.0);
      // Dark bands where the hull's plates meet, running round with the turn.
      const double band = std::fmod(std::asin(std::clamp(nu, -1.0, 1.0)) / kPi + 1.0 + frame * 0.2, 0.5);
      if (band < 0.07) p.tone *= 0.45;
      // The beacon.
      if (u * u * 4 + v * v * 9 < (frame % 2 ? 0.7 : 0.45)) {
        p.material = frame % 2 ? kFire : kRed;
        p.tone = 0.95;
      }
    }
  return out;
}

// The carrier's burst: a ring of white-blue light that opens and thins, fire inside it.
ShadeImage paintBurst(int w, int h, double age) {
  ShadeImage out(w, h);
  const double cx = w / 2.0, cy = h / 2.0;
  const double ringR = 0.55 + 0.35 * age, thick = 0.22 - 0.1 * age;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5 - cx) / (w / 2.0), v = (y + 0.5 - cy) / (h / 2.0);
      const double r = std::sqrt(u * u + v * v);
      const double ring = 1.0 - std::fabs(r - ringR) / thick;
      ShadePixel& p = out.at(x, y);
      if (ring > 0.0) {
        if (hashUnit(x, y, static_cast<int32_t>(age * 8), 77u) < age * 0.5) continue;
        p.material = kIce;
        p.tone = std::clamp(0.4 + 0.6 * ring, 0.0, 1.0);
      } else if (r < ringR - thick && age < 0.9) {
        const double t = (1.0 - r / ringR) * (1.2 - age) + 0.3 * (hashUnit(x, y, 3, 78u) - 0.5);
        if (t < 0.25) continue;
        p.material = kFire;
        p.tone = std::clamp(t, 0.0, 1.0);
      }
    }
  return out;
}

// A carrier spark: a little four-pointed twinkle in gold and white.
ShadeImage paintTwinkle(int w, int h, int frame) {
  ShadeImage out(w, h);
  const double cx = w / 2.0, cy = h / 2.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = std::fabs(x + 0.5 - cx) / (w / 2.0), v = std::fabs(y + 0.5 - cy) / (h / 2.0);
      const double star = std::min(u, v) < 0.35 ? 1.0 - std::max(u, v) : 0.6 - u - v;
      if (star <= 0.0) continue;
      ShadePixel& p = out.at(x, y);
      p.material = star > 0.55 || frame == 0 ? kIce : kGold;
      p.tone = std::clamp(0.5 + star, 0.0, 1.0);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Painter painter;
  if (const int status = startPainter("make_effects", argc, argv, kRamps, painter)) return status;
  QuantiseOptions plain;
  plain.dither = 0.3;
  QuantiseOptions outlined = plain;
  outlined.outline = 1;

  std::vector<ArtFrame> frames;
  std::ostringstream animations;
  auto add = [&](const std::string& name, const ShadeImage& image, const QuantiseOptions& q) {
    frames.push_back({name, quantise(image, painter.materials, q), centredBox(image.width, image.height, "box")});
  };
  auto step = [&](const std::string& frame, int shown, size_t next) {
    animations << "step 0 0 " << frame << " " << shown << " " << next << "\n";
  };
  // A looping animation over the named frames, each shown `shown` frames.
  auto loop = [&](const std::string& name, const std::vector<std::string>& names, int shown) {
    animations << "\nanimation " << name << "\n";
    for (size_t k = 0; k < names.size(); ++k) step(names[k], shown, (k + 1) % names.size());
  };

  // Debris: four pieces, each sinking through a large, a medium and a small loop of four turns.
  {
    const int sizes[4][12][2] = {
        {{5, 6}, {5, 5}, {5, 4}, {5, 2}, {5, 4}, {5, 5}, {3, 3}, {3, 3}, {2, 3}, {2, 1}, {3, 3}, {2, 3}},
        {{6, 6}, {7, 5}, {6, 4}, {7, 3}, {4, 4}, {5, 3}, {4, 2}, {3, 4}, {2, 2}, {1, 2}, {2, 2}, {2, 1}},
        {{8, 5}, {7, 7}, {5, 8}, {6, 6}, {5, 5}, {4, 5}, {4, 3}, {5, 3}, {2, 2}, {3, 2}, {2, 3}, {1, 1}},
        {{6, 7}, {6, 5}, {7, 6}, {4, 6}, {4, 3}, {3, 4}, {4, 4}, {4, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 2}}};
    for (int t = 0; t < 4; ++t) {
      animations << "\nanimation debris" << t << "\n";
      for (int k = 0; k < 12; ++k) {
        const std::string name = "debris" + std::to_string(t) + "_" + std::to_string(k);
        add(name, paintShard(sizes[t][k][0], sizes[t][k][1], static_cast<uint32_t>(900 + t * 16 + k)), plain);
        // Each size loops over its four turns until the chunk's height moves it on.
        step(name, 3, static_cast<size_t>(k % 4 == 3 ? k - 3 : k + 1));
      }
    }
  }
  // The later chunk's ground burst: the strike and its dust, sinking with the ground a pixel a
  // frame; 8 × 6 while the flash lasts, 8 × 9 as the dust rises; the last step holds.
  {
    animations << "\nanimation debrisLanding\n";
    for (int k = 0; k < 6; ++k) {
      const std::string name = "landing" + std::to_string(k);
      add(name, paintLanding(8, k < 4 ? 6 : 9, k, 970u), plain);
      animations << "step 0 1 " << name << " 4 " << (k < 5 ? k + 1 : 5) << "\n";
    }
  }
  // Sparks: a 2 × 2 flash, then three 2 × 1 glints cycling.
  add("spark0", paintSpeck(2, 2, 1.0, 0.1), plain);
  for (int k = 1; k <= 3; ++k) add("spark" + std::to_string(k), paintSpeck(2, 1, 1.05 - 0.12 * k, 0.2), plain);
  animations << "\nanimation spark\n";
  step("spark0", 2, 1);
  step("spark1", 2, 2);
  step("spark2", 2, 3);
  step("spark3", 2, 1);
  // Particles: four 2 × 1 specks, the first a flash, the others cooling.
  for (int k = 0; k < 4; ++k) add("particle" + std::to_string(k), paintSpeck(2, 1, 0.95 - 0.15 * k, 0.25), plain);
  animations << "\nanimation particle\n";
  step("particle0", 2, 1);
  step("particle1", 2, 2);
  step("particle2", 2, 3);
  step("particle3", 2, 1);
  // The trail puff: 8 × 7, 7 × 6, then seven 5 × 5 frames of smoke thinning away.
  {
    std::vector<std::string> names;
    for (int k = 0; k < 9; ++k) {
      const int w = k == 0 ? 8 : k == 1 ? 7 : 5, h = k == 0 ? 7 : k == 1 ? 6 : 5;
      names.push_back("puff" + std::to_string(k));
      add(names.back(), paintPuff(w, h, k / 8.0, 610u + static_cast<uint32_t>(k)), plain);
    }
    animations << "\nanimation trailPuff\n";
    for (size_t k = 0; k < 9; ++k) step(names[k], 2, k < 8 ? k + 1 : 8);
    animations << "\nanimation shrapnel\n";
    step("puff0", 2, 1);
    step("puff1", 2, 0);
  }

  // Items: three frames shown in the order 1, 2, 3, 2, three frames each.
  auto itemAnimation = [&](const std::string& name, const std::string& frame) {
    animations << "\nanimation " << name << "\n";
    step(frame + "0", 3, 1);
    step(frame + "1", 3, 2);
    step(frame + "2", 3, 3);
    step(frame + "1", 3, 0);
  };
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k);
    add("weaponA" + n, paintCapsule(17, 17, kRed, k / 3.0, glyph(kGlyphA), 5, 7), outlined);
    add("weaponB" + n, paintCapsule(17, 17, kBlue, k / 3.0, glyph(kGlyphB), 5, 7), outlined);
    add("bombItem" + n, paintBomb(20, 19, k), outlined);
    add("extraLife" + n,
        paintCapsule(
            17, 17, kGreen, k / 3.0, [](int x, int y) { return kOneUp[y][x] == '#'; }, 11, 5),
        outlined);
  }
  itemAnimation("weaponItemA", "weaponA");
  itemAnimation("weaponItemB", "weaponB");
  itemAnimation("bombItem", "bombItem");
  itemAnimation("extraLifeItem", "extraLife");
  add("missileItem0", paintCapsule(17, 17, kGold, 0.1, glyph(kGlyphM), 5, 7), outlined);
  add("homingItem0", paintCapsule(17, 17, kTeal, 0.1, glyph(kGlyphH), 5, 7), outlined);
  animations << "\nanimation missileItem\n";
  step("missileItem0", 1, 0);
  animations << "\nanimation homingItem\n";
  step("homingItem0", 1, 0);
  {
    std::vector<std::string> names;
    for (int k = 0; k < 4; ++k) {
      names.push_back("shieldItem" + std::to_string(k));
      add(names.back(), paintCapsule(17, 17, kViolet, k / 4.0, glyph(kGlyphS), 5, 7), outlined);
    }
    loop("shieldItem", names, 2);
  }

  // Medals: a turning coin, full face, narrowing to the edge and back.
  {
    const int small[5][2] = {{14, 19}, {11, 19}, {7, 18}, {7, 18}, {12, 19}};
    const int big[5][2] = {{27, 37}, {23, 37}, {13, 37}, {13, 37}, {23, 37}};
    const double turn[5] = {0.0, 0.6, 1.2, -1.2, -0.6};
    std::vector<std::string> smallNames, bigNames, podNames;
    for (int k = 0; k < 5; ++k) {
      const std::string n = std::to_string(k);
      smallNames.push_back("medal5000_" + n);
      add(smallNames.back(), paintCoin(small[k][0], small[k][1], turn[k], false), outlined);
      bigNames.push_back("medal10000_" + n);
      add(bigNames.back(), paintCoin(big[k][0], big[k][1], turn[k], true), outlined);
      podNames.push_back("bonusCarrier" + n);
      add(podNames.back(), paintPod(small[k][0], small[k][1], k), outlined);
    }
    loop("medal5000", smallNames, 4);
    loop("medal10000", bigNames, 4);
    // The later medals walk as they turn: down and right, down, then back left, sinking 20
    // pixels and swaying 8 over each 20-frame turn.
    const int walk[5][2] = {{1, 2}, {1, 2}, {0, 1}, {-1, 0}, {-1, 0}};
    for (const auto& [name, names] :
         {std::pair{"medal5000Walk", &smallNames}, std::pair{"medal10000Walk", &bigNames}}) {
      animations << "\nanimation " << name << "\n";
      for (size_t k = 0; k < 5; ++k)
        animations << "step " << walk[k][0] << " " << walk[k][1] << " " << (*names)[k] << " 4 " << (k + 1) % 5 << "\n";
    }
    loop("bonusCarrier", podNames, 4);
  }
  // The carrier's burst: three frames, the fourth step holding the last (the burst ends there).
  {
    const int sizes[3][2] = {{29, 29}, {31, 30}, {40, 40}};
    for (int k = 0; k < 3; ++k)
      add("carrierBurst" + std::to_string(k), paintBurst(sizes[k][0], sizes[k][1], k / 2.0), plain);
    animations << "\nanimation carrierBurst\n";
    step("carrierBurst0", 4, 1);
    step("carrierBurst1", 4, 2);
    step("carrierBurst2", 4, 3);
    step("carrierBurst2", 4, 3);
  }
  {
    const int sizes[5][2] = {{5, 6}, {4, 5}, {3, 6}, {2, 6}, {4, 6}};
    std::vector<std::string> names;
    for (int k = 0; k < 5; ++k) {
      names.push_back("carrierSpark" + std::to_string(k));
      add(names.back(), paintTwinkle(sizes[k][0], sizes[k][1], k), plain);
    }
    loop("carrierSpark", names, 3);
  }

  return painter.writeSet("effects", "shared", frames, animations.str());
}
