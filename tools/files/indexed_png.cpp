/*
 * Reads and writes palette PNGs with libpng, holding one byte per pixel in memory. Both directions
 * pass a local message string as libpng's error pointer: onPngError stores the text there and
 * jumps back to the setjmp guard, which leaves ok false so the reason reaches `why`. Writing
 * encodes into a byte vector first and only then hands the whole result to writeFileAtomically.
 */
#include "tools/files/indexed_png.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "tools/files/output_file.h"

namespace {

// libpng reports errors by longjmp; the message is kept for `why`.
void onPngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  // libpng requires its error handler not to return; this jump lands at the caller's setjmp.
  png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// The write callback: encoded bytes pile up in the vector given to png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

}  // namespace

bool readIndexedPng(const std::string& path, IndexedImage& image, std::string& why) {
  // The deleter closes the file on every return, including after an error jump.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    why = path + " cannot be read";
    return false;
  }
  std::string message;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, onPngError, onPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    why = path + ": out of memory";
    return false;
  }
  std::vector<png_bytep> rows;
  bool ok = false;
  // setjmp returns 0 on the first pass; after an error jump it returns again with nonzero,
  // skipping the body with ok still false.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file.get());
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
      message = "not an indexed (palette) image";
    } else {
      // Packing expands 1, 2 and 4-bit pixels to a byte each, and interlace handling lets
      // png_read_image return whole deinterlaced rows.
      png_set_packing(png);
      png_set_interlace_handling(png);
      png_read_update_info(png, info);
      image.width = static_cast<int>(png_get_image_width(png, info));
      image.height = static_cast<int>(png_get_image_height(png, info));
      image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0);
      rows.resize(static_cast<size_t>(image.height));
      // Row pointers into image.pixels, so libpng decodes straight into the image.
      for (size_t y = 0; y < rows.size(); ++y) rows[y] = image.pixels.data() + y * static_cast<size_t>(image.width);
      png_read_image(png, rows.data());
      png_colorp colours = nullptr;
      int count = 0;
      png_get_PLTE(png, info, &colours, &count);
      image.palette.clear();
      // Flattened to red, green, blue bytes in palette order.
      for (int i = 0; i < count; ++i)
        image.palette.insert(image.palette.end(), {colours[i].red, colours[i].green, colours[i].blue});
      ok = true;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) why = path + ": " + message;
  return ok;
}

bool writeIndexedPng(const std::string& path, const IndexedImage& image, std::string& why) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    why = path + ": the image has no pixels or the wrong number of them";
    return false;
  }
  std::vector<uint8_t> palette = image.palette;
  if (palette.empty())
    for (int i = 0; i < 256; ++i) palette.insert(palette.end(), 3, static_cast<uint8_t>(i));
  std::vector<png_color> colours;
  // Only whole triples are used, at most 256 of them; bytes past the last full triple are ignored.
  for (size_t i = 0; i + 2 < palette.size() && colours.size() < 256; i += 3)
    colours.push_back({palette[i], palette[i + 1], palette[i + 2]});

  std::string message;
  std::vector<uint8_t> encoded;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, onPngError, onPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  // When creating a struct fails, the encode is skipped and the reason reads "cannot be encoded",
  // since no message was set.
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &encoded, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
      png_write_row(png, image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width));
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(&png, &info);
  if (!ok) {
    why = path + ": " + (message.empty() ? "cannot be encoded" : message);
    return false;
  }
  return writeFileAtomically(path, encoded, why);
}
