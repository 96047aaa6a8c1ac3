// Indexed (palette) PNG images: the sprite sources and the art kit's output.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;   // one palette index a pixel, row after row
  std::vector<uint8_t> palette;  // RGB triples, 8-bit components
};

// Reads a palette PNG of any bit depth into one byte a pixel. False, with the reason in `why`,
// for a file that is not a readable palette PNG.
bool readIndexedPng(const std::string& path, IndexedImage& image, std::string& why);
// Writes a palette PNG with 8 bits a pixel; an image without a palette gets a grey ramp.
bool writeIndexedPng(const std::string& path, const IndexedImage& image, std::string& why);
