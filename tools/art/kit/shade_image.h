// The art kit's working picture: for every pixel, which material lies there and how much light
// it catches. Quantising turns it into palette indices along each material's ramp, with ordered
// dithering between neighbouring shades and a one-pixel dark outline round the silhouette.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/art/kit/palette_plan.h"
#include "tools/files/indexed_png.h"

// A material is a ramp of palette entries from dark to light.
struct Material {
  std::vector<int> ramp;
};

struct ShadePixel {
  int material = -1;   // -1: empty (transparent)
  double tone = 0.0;   // 0 darkest … 1 lightest
  double depth = 0.0;  // height toward the viewer, where a renderer knows it
};

struct ShadeImage {
  int width = 0;
  int height = 0;
  std::vector<ShadePixel> pixels;

  ShadeImage() = default;
  ShadeImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h)) {}
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  ShadePixel& at(int x, int y) {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  const ShadePixel& at(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

struct QuantiseOptions {
  double dither = 0.5;          // 0: plain bands; 1: a full shade of ordered dither between bands
  int outline = -1;             // palette entry of the outline, or -1 for none
  bool outlineCorners = false;  // also outline pixels that touch the silhouette only at a corner
};

// The 4 × 4 ordered-dither threshold of a pixel, in (−0.5, 0.5).
double ditherThreshold(int x, int y);

// The ramp entry for a tone at a pixel: tone × (ramp size − 1), dithered, rounded, clamped.
int rampIndex(const std::vector<int>& ramp, double tone, int x, int y, double dither);

IndexedImage quantise(const ShadeImage& image, const std::vector<Material>& materials, const QuantiseOptions& options);

// Adds a one-pixel outline of `entry` round the opaque pixels of an indexed image.
void outlineImage(IndexedImage& image, uint8_t entry, bool corners);

// The palette of a plan's palette as 8-bit RGB triples for PNG files (6-bit × 255 / 63).
std::vector<uint8_t> pngPalette(const std::array<Rgb6, 256>& colours);

// Keeps only the light end of the material's ramp, its last `shades` entries: the white-hot core
// of a shot, near white and never grey.
void keepLightEnd(Material& material, size_t shades);

// Makes the named ramp of the plan a material; false, naming it, when the plan has none.
bool materialFromPlan(const PalettePlan& plan, const std::string& ramp, Material& material, std::string& why);

// What every painter starts from: the plan at `planPath` into `plan`, the stage palette
// ("pelk2.pal") built from it into `colours`, and one material for each named ramp, in order.
// False with the reason in `why`.
bool loadStageMaterials(const std::string& planPath, std::span<const char* const> ramps, PalettePlan& plan,
                        std::array<Rgb6, 256>& colours, std::vector<Material>& materials, std::string& why);
