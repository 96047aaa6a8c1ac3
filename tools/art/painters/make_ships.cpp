// make_ships: the player ships' frame sets. Each look is one relief model, pre-rendered at the
// nine bank angles; the shielded steps wrap the same renders in an energy skin; the arrival
// closes a ring on the level ship. The exhaust flame and the respawn streaks, the same for both
// looks, make a set of their own.
//
//   make_ships <palette plan> <output folder>
//
// Writes <folder>/ship0.catalogue, ship1.catalogue and shipfx.catalogue with their images in
// <folder>/ship0/, ship1/ and shipfx/.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/noise.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/kit/relief.h"
#include "tools/art/kit/shade_image.h"
#include "tools/art/models/ship_model.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Bank steps 0-3 roll left, 4 is level, 5-8 roll right; the frames narrow as the wings tilt.
constexpr int kBankWidths[9] = {27, 30, 33, 36, 37, 36, 33, 30, 27};
constexpr double kBankRoll[9] = {44, 34, 25, 13, 0, -13, -25, -34, -44};
constexpr int kShipHeight = 32;
constexpr int kShieldHeight = 35;

// The ship at bank step `step`, drawn into a frame `width` wide and `height` high, outlined.
IndexedImage renderShip(const ReliefRenderer& renderer, const std::vector<Material>& materials, int step, int width,
                        int height) {
  ReliefView view = centredView(width, height, kBankRoll[step] * kPi / 180.0);
  view.rollHeight = 0.55;
  return renderShipView(renderer, view, materials, 0.3);
}

// The shield: the ship's outline turns to light and a thin skin of energy wraps it, brightest
// where it faces the way the ship flies.
IndexedImage shieldShip(const IndexedImage& ship, int width, int height, const std::vector<int>& ice) {
  IndexedImage out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const int dx = (width - ship.width) / 2, dy = (height - ship.height) / 2;
  for (int y = 0; y < ship.height; ++y)
    for (int x = 0; x < ship.width; ++x) {
      uint8_t v = ship.pixels[static_cast<size_t>(y) * static_cast<size_t>(ship.width) + static_cast<size_t>(x)];
      if (v == 1) v = static_cast<uint8_t>(ice[9]);  // the outline glows
      out.pixels[static_cast<size_t>(y + dy) * static_cast<size_t>(width) + static_cast<size_t>(x + dx)] = v;
    }
  // Distance (in pixels, 8-connected) from the ship for the skin.
  const std::vector<uint8_t> body = out.pixels;
  auto nearShip = [&](int x, int y, int r) {
    for (int j = -r; j <= r; ++j)
      for (int i = -r; i <= r; ++i) {
        if (i * i + j * j > r * r + r) continue;
        const int sx = x + i, sy = y + j;
        if (sx >= 0 && sy >= 0 && sx < width && sy < height &&
            body[static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)] != 0)
          return true;
      }
    return false;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t& p = out.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      if (p != 0) continue;
      // The skin: brightest where it meets the air ahead, dimmer down the flanks.
      const double fy = (y + 0.5) / height;
      if (nearShip(x, y, 1)) p = static_cast<uint8_t>(ice[fy < 0.4 ? 4 : fy < 0.7 ? 3 : 2]);
    }
  return out;
}

// A closing ring of light round the level ship. `size` is the ring's box; `thick` its width.
IndexedImage arrivalFrame(const IndexedImage& ship, int width, int height, double thick, int phase,
                          const std::vector<int>& ice) {
  IndexedImage out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const int dx = (width - ship.width) / 2, dy = (height - ship.height) / 2;
  for (int y = 0; y < ship.height; ++y)
    for (int x = 0; x < ship.width; ++x) {
      const uint8_t v = ship.pixels[static_cast<size_t>(y) * static_cast<size_t>(ship.width) + static_cast<size_t>(x)];
      if (v) out.pixels[static_cast<size_t>(y + dy) * static_cast<size_t>(width) + static_cast<size_t>(x + dx)] = v;
    }
  const double cx = width / 2.0, cy = height / 2.0, rx = width / 2.0 - 0.5, ry = height / 2.0 - 0.5;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
      const double r = std::sqrt(nx * nx + ny * ny);
      const double edge = (1.0 - r) * std::min(rx, ry);  // pixels inside the rim
      if (edge < 0.0 || edge > thick) continue;
      // Brightest in the middle of the band; sparkles run round it.
      const double across = 1.0 - std::fabs(edge - thick / 2.0) / (thick / 2.0);
      const double angle = std::atan2(ny, nx);
      const double sparkle = 0.5 + 0.5 * std::sin(angle * 6.0 + phase * 1.3);
      const double tone = std::clamp(0.35 + 0.55 * across + 0.25 * sparkle - 0.15, 0.0, 1.0);
      uint8_t& p = out.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      if (across < 0.35 && p != 0) continue;  // the faint edge of the band does not hide the ship
      p = static_cast<uint8_t>(rampIndex(ice, tone, x, y, 0.6));
    }
  return out;
}

// The exhaust flame hanging from the nozzle: a white-hot core in an orange tongue.
IndexedImage flameFrame(int width, int height, int phase, const std::vector<int>& fire) {
  IndexedImage out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const double cx = width / 2.0;
  for (int y = 0; y < height; ++y) {
    const double t = (y + 0.5) / height;  // 0 at the nozzle
    const double half = (width / 2.0) * (1.0 - 0.75 * t * t) + 0.15;
    for (int x = 0; x < width; ++x) {
      const double d = std::fabs(x + 0.5 - cx) / half;
      if (d > 1.0) continue;
      const double flicker = hashUnit(x, y, phase, 77u) * 0.15;
      const double tone = std::clamp(1.05 - 0.8 * t - 0.45 * d * d + flicker, 0.0, 1.0);
      if (tone < 0.12) continue;
      out.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(rampIndex(fire, tone, x, y, 0.5));
    }
  }
  return out;
}

// A respawn streak `width` long: a white core line in a blue glow, bright at the head (the
// end it moves toward) and fading along the tail. `headLeft` puts the head at column 0.
IndexedImage streakFrame(int width, int height, bool headLeft, const std::vector<int>& ice) {
  IndexedImage out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const double cy = height / 2.0;
  for (int x = 0; x < width; ++x) {
    const double along = (headLeft ? x + 0.5 : width - x - 0.5) / width;  // 0 at the head
    const double thickness = (height / 2.0) * (1.0 - 0.7 * along) * std::min(1.0, (along * width + 1.0) / 4.0);
    for (int y = 0; y < height; ++y) {
      const double d = std::fabs(y + 0.5 - cy) / std::max(thickness, 0.6);
      if (d > 1.0) continue;
      const double tone = std::clamp(1.0 - 0.55 * along - 0.6 * d * d, 0.0, 1.0);
      if (tone < 0.1) continue;
      out.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(rampIndex(ice, tone, x, y, 0.6));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const char* ramps[] = {"ice", "fire"};  // the shield and streaks, the flame
  Painter painter;
  if (const int status = startPainter("make_ships", argc, argv, ramps, painter)) return status;
  const std::vector<int>& ice = painter.materials[0].ramp;
  const std::vector<int>& fire = painter.materials[1].ramp;
  std::string why;
  const ReliefModel model = shipModel();
  const ReliefRenderer renderer(model);

  for (const ShipLook& look : kShipLooks) {
    std::vector<Material> materials;
    if (!shipMaterials(painter.plan, look, materials, why)) return painter.fail(why);

    std::vector<ArtFrame> frames;
    std::vector<IndexedImage> plain;
    std::ostringstream animations;
    for (int step = 0; step < 9; ++step) {
      const int w = kBankWidths[step];
      plain.push_back(renderShip(renderer, materials, step, w, kShipHeight));
      // The core: fuselage, and the wing roots at their thickest.
      frames.push_back(
          {"plain" + std::to_string(step), plain.back(), centredBox(w, kShipHeight, "-3 -7 4 10  -8 0 -3 7  4 0 8 7")});
    }
    for (int step = 0; step < 9; ++step) {
      const int w = kBankWidths[step] + 3;
      frames.push_back({"shielded" + std::to_string(step),
                        shieldShip(plain[static_cast<size_t>(step)], w, kShieldHeight, ice),
                        centredBox(w, kShieldHeight, "-3 -8 4 12  -9 -1 -3 9  4 -1 11 9")});
    }
    const int ringW[5] = {56, 50, 46, 42, 42}, ringH[5] = {51, 45, 41, 37, 37};
    const double ringThick[5] = {3.0, 3.5, 4.0, 4.5, 3.0};
    for (int k = 0; k < 5; ++k)
      frames.push_back({"arrival" + std::to_string(k), arrivalFrame(plain[4], ringW[k], ringH[k], ringThick[k], k, ice),
                        centredBox(ringW[k], ringH[k], "box")});

    animations << "\n# Bank steps: 0-3 to the left, 4 level, 5-8 to the right; each holds 6 frames.\nanimation plain\n";
    for (int step = 0; step < 9; ++step) animations << "step 0 0 plain" << step << " 6 " << step << "\n";
    animations << "\nanimation shielded\n";
    for (int step = 0; step < 9; ++step) animations << "step 0 0 shielded" << step << " 6 " << step << "\n";
    animations << "\n# The ring closes in four steps; the fifth repeats until the ship takes the shield.\n"
                  "animation shieldArrival\n";
    const int shown[5] = {3, 3, 2, 2, 2};
    for (int k = 0; k < 5; ++k)
      animations << "step 0 0 arrival" << k << " " << shown[k] << " " << std::min(k + 1, 4) << "\n";
    if (const int status = painter.writeSet(look.name, "shared", frames, animations.str())) return status;
  }

  // The exhaust flame and the respawn streaks.
  std::vector<ArtFrame> fx;
  const int flameW[4] = {3, 4, 4, 6}, flameH[4] = {10, 16, 19, 23};
  for (int k = 0; k < 4; ++k) {
    std::ostringstream box;
    box << "box " << -(flameW[k] / 2) << " 0 " << flameW[k] - flameW[k] / 2 << " " << flameH[k] << " hit box offset "
        << -(flameW[k] / 2) << " 0 shadowless";
    fx.push_back({"flame" + std::to_string(k), flameFrame(flameW[k], flameH[k], k, fire), box.str()});
  }
  const int streakW[6] = {42, 86, 171, 86, 42, 21};
  const int streakH[6] = {11, 12, 12, 12, 11, 11};
  for (int k = 0; k < 6; ++k) {
    std::ostringstream a, b;
    a << "box 0 " << -(streakH[k] / 2) << " " << streakW[k] << " " << streakH[k] - streakH[k] / 2
      << " hit box offset 0 " << -(streakH[k] / 2) << " shadowless";
    b << "box " << -streakW[k] << " " << -(streakH[k] / 2) << " 0 " << streakH[k] - streakH[k] / 2 << " hit box offset "
      << -streakW[k] << " " << -(streakH[k] / 2) << " shadowless";
    fx.push_back({"streakA" + std::to_string(k), streakFrame(streakW[k], streakH[k], true, ice), a.str()});
    fx.push_back({"streakB" + std::to_string(k), streakFrame(streakW[k], streakH[k], false, ice), b.str()});
  }
  std::ostringstream fxAnimations;
  fxAnimations << "\n# The flame hangs from its position, two frames a step, looping.\nanimation exhaustFlame\n";
  for (int k = 0; k < 4; ++k) fxAnimations << "step 0 0 flame" << k << " 2 " << (k + 1) % 4 << "\n";
  fxAnimations << "\n# The streaks close on the respawn point at 10 pixels a frame; step 6 repeats the last frame.\n";
  for (const char* side : {"A", "B"}) {
    fxAnimations << "animation respawn" << side << "\n";
    const int dx = side[0] == 'A' ? -10 : 10;
    for (int k = 0; k < 6; ++k) fxAnimations << "step " << dx << " 0 streak" << side << k << " 2 " << k + 1 << "\n";
    fxAnimations << "step " << dx << " 0 streak" << side << "5 2 6\n";
  }
  return painter.writeSet("shipfx", "shared", fx, fxAnimations.str());
}
