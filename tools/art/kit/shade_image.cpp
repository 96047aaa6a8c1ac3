/*
 * Turns a ShadeImage into palette indices: each pixel's tone picks a position along its material's
 * ramp, moved by a 4 × 4 ordered threshold and rounded, and an outline can then be drawn round
 * whatever came out non-zero. The rest prepares what quantising needs: the palette plan, the stage
 * palette built from it and one material per named ramp, plus the 6-bit to 8-bit palette for PNG
 * files.
 */
#include "tools/art/kit/shade_image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

double ditherThreshold(int x, int y) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The 16 cells hold distinct values, so 0 maps to −0.46875 and 15 to 0.46875; the mean is zero,
  // so no tone shifts on average, and the & 3 repeats the pattern every four pixels.
  return (kBayer[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
}

int rampIndex(const std::vector<int>& ramp, double tone, int x, int y, double dither) {
  if (ramp.empty()) return 0;
  // For a five-entry ramp, tone 0.6 gives 2.4; at a cell holding 11 the threshold is 0.21875, so
  // with dither 0.5 the position is about 2.51 and rounds to entry 3, while at the cell holding 0
  // it is about 2.17 and stays at 2.
  const double at = std::clamp(tone, 0.0, 1.0) * static_cast<double>(ramp.size() - 1) + dither * ditherThreshold(x, y);
  // The dither can push past either end, as tone 1 does at a positive threshold, so the rounded
  // position is clamped again.
  const long k = std::clamp(std::lround(at), 0L, static_cast<long>(ramp.size() - 1));
  return ramp[static_cast<size_t>(k)];
}

IndexedImage quantise(const ShadeImage& image, const std::vector<Material>& materials, const QuantiseOptions& options) {
  IndexedImage out;
  out.width = image.width;
  out.height = image.height;
  // Entry 0 is what outlineImage treats as empty, so skipped pixels stay transparent.
  out.pixels.assign(image.pixels.size(), 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const ShadePixel& p = image.at(x, y);
      if (p.material < 0 || p.material >= static_cast<int>(materials.size())) continue;
      out.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(
              rampIndex(materials[static_cast<size_t>(p.material)].ramp, p.tone, x, y, options.dither));
    }
  if (options.outline >= 0) outlineImage(out, static_cast<uint8_t>(options.outline), options.outlineCorners);
  return out;
}

void outlineImage(IndexedImage& image, uint8_t entry, bool corners) {
  // Reads from a copy, so outline pixels written in this pass never count as opaque; otherwise the
  // outline would keep spreading across the image.
  const std::vector<uint8_t> before = image.pixels;
  auto opaque = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < image.width && y < image.height &&
           before[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] != 0;
  };
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (opaque(x, y)) continue;
      bool touches = opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1);
      if (corners)
        touches =
            touches || opaque(x - 1, y - 1) || opaque(x + 1, y - 1) || opaque(x - 1, y + 1) || opaque(x + 1, y + 1);
      if (touches)
        image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] = entry;
    }
}

std::vector<uint8_t> pngPalette(const std::array<Rgb6, 256>& colours) {
  std::vector<uint8_t> out;
  for (const Rgb6& c : colours)
    for (uint8_t v : {c.r, c.g, c.b}) out.push_back(static_cast<uint8_t>(v * 255 / 63));
  return out;
}

void keepLightEnd(Material& material, size_t shades) {
  if (material.ramp.size() > shades)
    material.ramp.erase(material.ramp.begin(), material.ramp.end() - static_cast<std::ptrdiff_t>(shades));
}

bool materialFromPlan(const PalettePlan& plan, const std::string& ramp, Material& material, std::string& why) {
  const PlanRange* range = plan.range(ramp);
  if (!range) {
    why = "the palette plan has no ramp " + ramp;
    return false;
  }
  material.ramp = range->indices;
  return true;
}

bool loadStageMaterials(const std::string& planPath, std::span<const char* const> ramps, PalettePlan& plan,
                        std::array<Rgb6, 256>& colours, std::vector<Material>& materials, std::string& why) {
  if (!loadPalettePlan(planPath, plan, why) || !buildPalette(plan, "pelk2.pal", colours, why)) return false;
  materials.assign(ramps.size(), Material{});
  for (size_t m = 0; m < ramps.size(); ++m)
    if (!materialFromPlan(plan, ramps[m], materials[m], why)) return false;
  return true;
}
