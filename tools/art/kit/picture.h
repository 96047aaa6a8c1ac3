// A true-colour picture for the review sheets (contact sheets, palette swatches, map views),
// with the few drawing calls they need and a 5 × 7 lettering for names and numbers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/kit/palette_plan.h"

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB

  Picture(int w, int h, uint32_t fill);
  void set(int x, int y, uint32_t colour);
  uint32_t get(int x, int y) const;
  void fill(int x, int y, int w, int h, uint32_t colour);
  // The outline of a rectangle: left, top, and the width and height it encloses.
  void frame(int x, int y, int w, int h, uint32_t colour);
  void paste(const Picture& other, int x, int y);
  // Draws text (upper-case letters, digits and - x : ( ) . , / > < = + # ' and space) at `scale`;
  // returns the width used.
  int text(int x, int y, const std::string& s, uint32_t colour, int scale = 1);
  bool save(const std::string& path, std::string& why) const;
};

int textWidth(const std::string& s, int scale = 1);
constexpr int kTextHeight = 7;

// A 6-bit palette colour as 0xRRGGBB.
uint32_t rgbOf(const Rgb6& c);
