// Reads a PNG as 0xRRGGBB pixels, for tests that look at screenshots.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
};

bool readPng(const std::string& path, RgbImage& image);
