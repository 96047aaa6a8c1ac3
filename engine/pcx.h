// PCX pictures: the decoder, and `showPicture`, which shows a full-screen picture from the
// archive on the plain 320-byte-wide mode-13h screen.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct PcxPicture {
  std::vector<uint8_t> pixels;  // width × height bytes, row after row
  int32_t width = 0;            // xMax − xMin + 1 from the header
  int32_t height = 0;           // yMax − yMin + 1
  uint8_t header[128] = {};
  uint8_t palette[768] = {};  // the file's palette with 6-bit components
};

// Decodes an 8-bit single-plane picture: the header, run-length data from offset 128 up to the
// last 768 bytes (the palette). False, with the reason in `why`, for a file under 897 bytes or a
// picture that is empty or larger than the 64000-byte screen. Pixels the data does not reach
// stay 0.
bool decodePcx(std::span<const uint8_t> file, PcxPicture& picture, std::string& why);

// Shows the picture of archive entry `name`: the screen goes black, the pixels are copied to
// 0xA0000 (the rest of the 64000 bytes cleared), then the file's colours are shown. Nothing
// happens when the entry is missing; a damaged picture is reported on stderr and not shown.
void showPicture(PcxPicture& picture, const char* name);
