// make_explosions: the six explosion sets. Each frame is a fireball painted from layered noise:
// a billowing body that swells and breaks up, a heat that runs from a white-yellow core through
// orange and red to dark smoke at the edge as it cools, and smoke lit from the upper left like
// everything else in the game.
//
//   make_explosions <palette plan> <output folder>
//
// Writes <folder>/explosions.catalogue and its images in <folder>/explosions/.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/kit/blast.h"
#include "tools/art/kit/frame_set_file.h"
#include "tools/art/kit/noise.h"
#include "tools/art/kit/painter.h"
#include "tools/art/kit/palette_plan.h"
#include "tools/art/kit/shade_image.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Burning fragments thrown out of a blast: a few small flaming shards.
ShadeImage paintFragments(int width, int height, int frame, double heat, uint32_t seed) {
  ShadeImage out(width, height);
  ArtRandom random(seed + static_cast<uint32_t>(frame) * 31u);
  const int shards = 3 + random.below(2);
  for (int s = 0; s < shards; ++s) {
    const double sx = random.between(2.0, width - 2.0), sy = random.between(2.0, height - 2.0);
    const double r = random.between(1.4, 2.6) * (0.6 + 0.4 * heat);
    const double angle = random.between(0.0, 2.0 * kPi);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Each shard trails a short streak away from its flight.
        const double dx = x + 0.5 - sx, dy = y + 0.5 - sy;
        const double along = dx * std::cos(angle) + dy * std::sin(angle);
        const double across = -dx * std::sin(angle) + dy * std::cos(angle);
        const double stretch = along < 0.0 ? 2.2 : 1.0;
        const double q = std::sqrt((along / stretch) * (along / stretch) + across * across) / r;
        if (q >= 1.0) continue;
        const double t = (1.0 - q) * heat + 0.2 * (hashUnit(x, y, frame, seed) - 0.5);
        ShadePixel& p = out.at(x, y);
        const ShadePixel candidate = t > 0.25 ? ShadePixel{kFire, std::clamp(t, 0.0, 1.0), 0.0}
                                              : ShadePixel{kSmoke, std::clamp(0.3 + t, 0.0, 1.0), 0.0};
        if (p.material < 0 || (candidate.material == kFire && (p.material == kSmoke || candidate.tone > p.tone)))
          p = candidate;
      }
  }
  return out;
}

// The spark of a bullet striking: a flash that spits a short jet upward and dies.
ShadeImage paintSpark(int width, int height, int frame) {
  ShadeImage out(width, height);
  const double cx = width / 2.0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double u = (x + 0.5 - cx) / (width / 2.0);
      const double v = (y + 0.5) / height;  // 0 at the top, 1 at the position
      double t = 0.0;
      switch (frame) {
        case 0:  // the flash on contact
          t = 1.1 - std::fabs(u) * 0.9 - std::fabs(v - 0.5) * 0.8;
          break;
        case 1:  // a jet thrown up
        case 2: {
          const double star = std::max(1.0 - std::fabs(u) * 2.2 - std::fabs(v - 0.6) * 0.9,
                                       1.0 - std::fabs(u) * 0.9 - std::fabs(v - 0.6) * 3.0);
          t = (frame == 1 ? 1.15 : 0.95) * star + 0.2 * (1.0 - v);
          break;
        }
        default:  // the trail fading
          t = 0.9 - std::fabs(u) * 0.9 - v * 0.55;
      }
      if (t <= 0.15) continue;
      ShadePixel& p = out.at(x, y);
      p.material = kFire;
      p.tone = std::clamp(t, 0.0, 1.0);
    }
  return out;
}

std::string centredBox(int width, int height) {
  std::ostringstream out;
  out << "box centred hit box offset " << -(width / 2) << " " << -(height / 2);
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  const char* ramps[] = {"fire", "smoke"};  // in BlastMaterial order
  Painter painter;
  if (const int status = startPainter("make_explosions", argc, argv, ramps, painter)) return status;
  QuantiseOptions q;
  q.dither = 0.55;

  std::vector<ArtFrame> frames;
  std::ostringstream animations;
  auto addBlasts = [&](const char* set, const std::vector<Blast>& blasts, const std::vector<int>& shown) {
    animations << "\nanimation explosion" << set << "\n";
    for (size_t k = 0; k < blasts.size(); ++k) {
      const Blast& b = blasts[k];
      const std::string name = std::string("blast") + set + std::to_string(k);
      frames.push_back({name, quantise(paintBlast(b), painter.materials, q), centredBox(b.width, b.height)});
      animations << "step 0 0 " << name << " " << shown[k] << " " << k + 1 << "\n";
    }
    // The end step: reached after the last shown frame, and never drawn.
    animations << "step 0 0 " << frames.back().name << " 1 " << blasts.size() << "\n";
  };

  // A: the great blast of a destroyed enemy: a white flash that collapses into embers.
  {
    const int w[7] = {87, 87, 81, 67, 52, 44, 36}, h[7] = {83, 83, 66, 57, 46, 37, 31};
    const double heat[7] = {1.35, 1.15, 0.95, 0.78, 0.62, 0.5, 0.4};
    const double breakup[7] = {0.0, 0.1, 0.25, 0.4, 0.55, 0.7, 0.82};
    std::vector<Blast> blasts;
    for (int k = 0; k < 7; ++k)
      blasts.push_back({w[k], h[k], heat[k], breakup[k], k == 0 ? 0.6 : k == 1 ? 0.3 : 0.0, 0.9, k * 0.35, 101u});
    addBlasts("A", blasts, {4, 3, 3, 3, 3, 3, 3});
  }
  // B: a fireball that swells, rolls over into smoke and thins away.
  {
    const int w[10] = {41, 49, 56, 64, 65, 60, 56, 51, 47, 43}, h[10] = {35, 41, 45, 49, 51, 49, 46, 43, 42, 36};
    std::vector<Blast> blasts;
    for (int k = 0; k < 10; ++k) {
      const double age = k / 9.0;
      blasts.push_back(
          {w[k], h[k], 1.3 - 1.05 * age, std::max(0.0, age - 0.35) * 1.3, k == 0 ? 0.4 : 0.0, 0.93, k * 0.3, 202u});
    }
    addBlasts("B", blasts, {2, 2, 3, 3, 2, 2, 2, 2, 3, 3});
  }
  // C: a burst with a shock ring that opens, then a ball that sinks back.
  {
    const int w[9] = {31, 35, 42, 49, 52, 56, 48, 40, 31}, h[9] = {28, 33, 40, 48, 51, 55, 47, 39, 31};
    std::vector<Blast> blasts;
    for (int k = 0; k < 9; ++k) {
      const double age = k / 8.0;
      blasts.push_back({w[k], h[k], 1.25 - 0.95 * age, std::max(0.0, age - 0.45) * 1.4,
                        k < 5 ? 0.5 * (1.0 - k / 5.0) : 0.0, 0.92, k * 0.33, 303u});
    }
    addBlasts("C", blasts, {3, 3, 3, 3, 3, 3, 3, 2, 2});
  }
  // D: a small, quick blast.
  {
    const int w[7] = {21, 32, 33, 31, 31, 31, 27}, h[7] = {21, 31, 33, 31, 31, 31, 27};
    std::vector<Blast> blasts;
    for (int k = 0; k < 7; ++k) {
      const double age = k / 6.0;
      blasts.push_back(
          {w[k], h[k], 1.3 - 1.0 * age, std::max(0.0, age - 0.4) * 1.5, k == 0 ? 0.5 : 0.0, 0.9, k * 0.4, 404u});
    }
    addBlasts("D", blasts, {3, 3, 3, 3, 3, 3, 3});
  }
  // D as the later programs play it: a quicker blast that burns out sooner, 20 frames.
  {
    const int w[7] = {22, 31, 33, 31, 27, 21, 17}, h[7] = {22, 28, 29, 27, 24, 19, 16};
    std::vector<Blast> blasts;
    for (int k = 0; k < 7; ++k) {
      const double age = k / 6.0;
      blasts.push_back(
          {w[k], h[k], 1.35 - 1.1 * age, std::max(0.0, age - 0.3) * 1.6, k == 0 ? 0.6 : 0.0, 0.9, k * 0.45, 414u});
    }
    addBlasts("DLater", blasts, {2, 4, 3, 3, 3, 3, 2});
  }
  // E: burning fragments, the last a wisp of smoke.
  {
    animations << "\nanimation explosionE\n";
    for (int k = 0; k < 8; ++k) {
      const int w = k < 7 ? 12 : 10, h = 10;
      const std::string name = "fragmentE" + std::to_string(k);
      frames.push_back(
          {name, quantise(paintFragments(w, h, k, 1.1 - 0.1 * k, 505u), painter.materials, q), centredBox(w, h)});
      animations << "step 0 0 " << name << " 1 " << k + 1 << "\n";
    }
    animations << "step 0 0 fragmentE7 1 8\n";
  }
  // F: the spark of a bullet hit, drawn above the position.
  {
    animations << "\nanimation explosionF\n";
    const int w[4] = {5, 7, 9, 3}, h[4] = {3, 9, 9, 8};
    const int top[4] = {-4, -10, -10, -10}, bottom[4] = {-1, -1, -1, -2};
    for (int k = 0; k < 4; ++k) {
      const std::string name = "sparkF" + std::to_string(k);
      const int left = -(w[k] / 2);
      std::ostringstream box;
      box << "box " << left << " " << top[k] << " " << left + w[k] << " " << bottom[k] << " hit box offset " << left
          << " " << top[k];
      QuantiseOptions sharp;
      sharp.dither = 0.3;
      frames.push_back({name, quantise(paintSpark(w[k], h[k], k), painter.materials, sharp), box.str()});
      animations << "step 0 0 " << name << " 2 " << k + 1 << "\n";
    }
    animations << "step 0 0 sparkF3 1 4\n";
  }

  return painter.writeSet("explosions", "shared", frames, animations.str());
}
