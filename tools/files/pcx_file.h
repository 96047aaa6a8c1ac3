// PCX pictures for the data build, encoded as the game's own screenshot writer encodes them.
#pragma once
#include <cstdint>
#include <string>

// `palette`: 256 RGB triples with 8-bit components.
bool writePcxFile(const std::string& path, const uint8_t* pixels, int width, int height, const uint8_t* palette,
                  std::string& why);
