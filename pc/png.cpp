/*
 * Encodes a row-major buffer of 32-bit RGB pixels as an 8-bit-per-channel, non-interlaced PNG in
 * memory with libpng, then saves the bytes with saveFileAtomically. It returns false on bad
 * dimensions, an encoder error or a failed save.
 */
#include "pc/png.h"

#include <png.h>

#include "pc/files.h"

namespace pc {
namespace {

// The libpng write callback: appends each chunk to the vector given to png_set_write_fn, so the
// whole file is built in memory before anything is saved.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

}  // namespace

bool writePngRgb(const std::string& path, int width, int height, const std::vector<uint32_t>& rgb) {
  // Rejects a zero or negative size, or a pixel vector that is not exactly width × height long.
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
  std::vector<uint8_t> encoded;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  bool ok = png && info;
  // libpng reports errors by longjmp back to this point; setjmp then returns nonzero, ok becomes
  // false and control falls through to the shared cleanup.
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  if (ok) {
    png_set_write_fn(png, &encoded, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Pixels are 0xRRGGBB: bits 16–23 red, 8–15 green, 0–7 blue; any higher bits are ignored.
        const uint32_t p = rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        row[static_cast<size_t>(x) * 3] = static_cast<uint8_t>(p >> 16);
        row[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(p >> 8);
        row[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(p);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  // Whole files only: a screenshot is written beside its name and renamed into place.
  return ok && saveFileAtomically(path, encoded) == 0;
}

}  // namespace pc
