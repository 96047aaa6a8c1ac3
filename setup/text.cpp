// Text in the built-in font. An opaque glyph costs one read: its cell's first byte is painted
// in the background colour and read back, so the latches hold eight background pixels, and
// every row is then one write with the glyph's row as the bit mask; the pixels outside it
// come from the latches.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "fonts/setup.h"
#include "pc/memory.h"
#include "setup/ui_kit.h"
#include "setup/vga_registers.h"

using namespace kit;

TextCursor textCursor;

namespace {

// A glyph of `width` bytes a row and 16 rows.
void drawCell(int column, int y, const uint8_t* glyph, int width, int foreground, int background, bool opaque) {
  if (opaque) {
    solidColour(background);
    for (int i = 0; i < width; ++i) vgaWrite(offsetOf(column + i, y), 0xFF);
    setGraphics(kSetReset, foreground);
    vgaRead(offsetOf(column, y));
    for (int row = 0; row < 16; ++row) {
      for (int i = 0; i < width; ++i) {
        setGraphics(kBitMask, *glyph++);
        vgaWrite(offsetOf(column + i, y + row), 0xFF);
      }
    }
  } else {
    solidColour(foreground);
    for (int row = 0; row < 16; ++row) {
      for (int i = 0; i < width; ++i) {
        setGraphics(kBitMask, *glyph++);
        const uint32_t offset = offsetOf(column + i, y + row);
        vgaRead(offset);
        vgaWrite(offset, 0xFF);
      }
    }
  }
  neutral();
}

}  // namespace

void drawGlyph(int column, int y, const uint8_t* glyph, int foreground, int background, bool opaque) {
  drawCell(column, y, glyph, 1, foreground, background, opaque);
}

void drawGlyph16(int column, int y, const uint8_t* glyph, int foreground, int background, bool opaque) {
  drawCell(column, y, glyph, 2, foreground, background, opaque);
}

void mergeGlyph(uint8_t* destination, const uint8_t* source, bool orInto) {
  for (int i = 0; i < 32; ++i) destination[i] = orInto ? static_cast<uint8_t>(destination[i] | source[i]) : source[i];
}

void drawFontText(int column, int y, const char* text, int foreground, int background, bool opaque) {
  for (; *text; ++text) {
    const auto byte = static_cast<uint8_t>(*text);
    if (byte == '\n') {
      y += 16;
      column = 0;
      textCursor.column = 1;
      textCursor.row += 16;
    } else if (byte < 0x80) {
      drawGlyph(column, y, setupFont[byte], foreground, background, opaque);
      ++textCursor.column;
    }
    ++column;
  }
}

void printText(const char* format, ...) {
  char text[256];
  va_list values;
  va_start(values, format);
  std::vsnprintf(text, sizeof text, format, values);
  va_end(values);
  drawFontText(textCursor.column, textCursor.row, text, textCursor.foreground, textCursor.background,
               textCursor.opaque);
}

void printAtCursor(const char* text) {
  int column = textCursor.column;
  const int y = textCursor.row * 16;
  for (; *text && column < 80; ++text) {
    const auto byte = static_cast<uint8_t>(*text);
    if (byte == '\t') {
      column = (column / 4 + 1) * 4;
      continue;
    }
    if (byte < 0x80)
      drawGlyph(column, y, setupFont[byte], textCursor.foreground, textCursor.background, textCursor.opaque);
    ++column;
  }
  textCursor.column = 1;
  textCursor.row += 1;
}
