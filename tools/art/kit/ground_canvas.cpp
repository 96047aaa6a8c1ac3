/*
 * Paints ground on a canvas where each pixel holds either a tone on a named ramp or a fixed
 * palette entry. GroundRamps turns ramp names from the plan into lists of indexes; its `id` gives
 * the number that shade expects. Painting calls ignore coordinates outside the canvas. quantise
 * then turns each pixel into an entry, passing its coordinates to rampIndex for dithering.
 */
#include "tools/art/kit/ground_canvas.h"

#include <algorithm>

#include "tools/art/kit/shade_image.h"

// names and ramps grow together, so the number id returns indexes ramps. If a name is missing, the
// names loaded before it stay appended.
bool GroundRamps::loadRamps(const PalettePlan& plan, const std::vector<std::string>& rampNames, std::string& why) {
  for (const std::string& name : rampNames) {
    const PlanRange* range = plan.range(name);
    if (!range) {
      why = "the palette plan has no ramp " + name;
      return false;
    }
    names.push_back(name);
    ramps.push_back(range->indices);
  }
  return true;
}

bool GroundRamps::load(const PalettePlan& plan, const std::vector<std::string>& rampNames, std::string& why) {
  if (!loadRamps(plan, rampNames, why)) return false;
  // Each wave cycle must exist, be of the cycle kind, and have exactly four entries, or loading
  // fails.
  for (auto [name, out] : {std::pair{"swell", &swell}, {"ripple", &ripple}, {"surf", &surf}}) {
    const PlanRange* range = plan.range(name);
    if (!range || range->kind != RangeKind::cycle || range->indices.size() != 4) {
      why = std::string("the palette plan has no four-entry cycle ") + name;
      return false;
    }
    *out = range->indices;
  }
  return true;
}

// A linear search that returns the first matching name.
int GroundRamps::id(const std::string& name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

GroundCanvas::GroundCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

void GroundCanvas::shade(int x, int y, int ramp, double tone) {
  if (!inside(x, y)) return;
  GroundPixel& p = at(x, y);
  p.ramp = ramp;
  p.tone = std::clamp(tone, 0.0, 1.0);
}

void GroundCanvas::fix(int x, int y, int entry) {
  if (!inside(x, y)) return;
  GroundPixel& p = at(x, y);
  // A ramp of -1 makes quantise use `entry`; the old tone is left in place but unused.
  p.ramp = -1;
  p.entry = entry;
}

void GroundCanvas::adjust(int x, int y, double amount) {
  if (!inside(x, y)) return;
  GroundPixel& p = at(x, y);
  // Only ramp pixels change; fixed entries keep their colour. The result is clamped, so 0.9 + 0.3
  // gives 1.0.
  if (p.ramp >= 0) p.tone = std::clamp(p.tone + amount, 0.0, 1.0);
}

std::vector<uint8_t> GroundCanvas::quantise(const GroundRamps& ramps, double dither) const {
  std::vector<uint8_t> out(pixels_.size());
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const GroundPixel& p = at(x, y);
      // A ramp number beyond the loaded ramps also falls back to `entry`.
      const int entry = p.ramp >= 0 && p.ramp < static_cast<int>(ramps.ramps.size())
                            ? rampIndex(ramps.ramps[static_cast<size_t>(p.ramp)], p.tone, x, y, dither)
                            : p.entry;
      out[index(x, y)] = static_cast<uint8_t>(entry);
    }
  return out;
}
