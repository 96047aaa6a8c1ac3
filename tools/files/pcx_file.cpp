/*
 * Encodes the pixels to PCX in memory, then writes the bytes with the atomic file writer.
 */
#include "tools/files/pcx_file.h"

#include "formats/pcx_encode.h"
#include "tools/files/output_file.h"

bool writePcxFile(const std::string& path, const uint8_t* pixels, int width, int height, const uint8_t* palette,
                  std::string& why) {
  return writeFileAtomically(path, encodePcx(pixels, width, height, palette), why);
}
