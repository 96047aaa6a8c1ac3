// The canvas ground art is painted on: each pixel is either a shade on one of the ground's ramps
// or a fixed palette entry (the rotating wave colours). Tiles and the structures stamped over
// them are painted here and quantised with the same 4 × 4 ordered dither, whose period divides
// the 16-pixel tile, so neighbouring tiles dither alike.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/kit/palette_plan.h"

struct GroundPixel {
  int ramp = -1;  // index into GroundRamps, or −1 when `entry` is set
  double tone = 0.0;
  int entry = 0;  // a fixed palette entry, used when ramp is −1
};

// The stage's ground ramps by name, and its three wave cycles.
struct GroundRamps {
  std::vector<std::string> names;
  std::vector<std::vector<int>> ramps;
  std::vector<int> swell, ripple, surf;  // four entries each

  // The named ramps and the three wave cycles.
  bool load(const PalettePlan& plan, const std::vector<std::string>& rampNames, std::string& why);
  // Only the named ramps, for ground without water.
  bool loadRamps(const PalettePlan& plan, const std::vector<std::string>& rampNames, std::string& why);
  int id(const std::string& name) const;  // −1 when not loaded
};

class GroundCanvas {
 public:
  GroundCanvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  GroundPixel& at(int x, int y) { return pixels_[index(x, y)]; }
  const GroundPixel& at(int x, int y) const { return pixels_[index(x, y)]; }
  void shade(int x, int y, int ramp, double tone);
  void fix(int x, int y, int entry);
  // Darkens (negative) or lightens what is already there, by a share of its ramp.
  void adjust(int x, int y, double amount);

  // The palette entries: ramp shades dithered on the canvas's own coordinates.
  std::vector<uint8_t> quantise(const GroundRamps& ramps, double dither) const;

 private:
  size_t index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }
  int width_, height_;
  std::vector<GroundPixel> pixels_;
};
