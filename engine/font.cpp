/*
 * Holds the installed digit and letter glyphs and draws characters, texts and numbers with them.
 * installFont fills both tables from a frame set; every draw call looks its glyph up there and
 * skips a null entry, so drawing before a font is installed draws nothing but still advances.
 */
#include "engine/font.h"

#include <cstring>

#include "engine/back_buffer.h"

const Frame* digitFrames[10] = {};
const Frame* letterFrames[26] = {};

namespace {

constexpr int32_t kNumberPlaces = 9;
constexpr int32_t kMostDigits = 8;

void drawGlyph(int32_t x, int32_t y, const Frame* glyph) {
  if (glyph) drawSprite(x + glyph->drawOffsetX, y + glyph->drawOffsetY, glyph->sprite);
}

// Numbers place their digits by the drawing offset's x alone (the font's offsets are 0).
void drawDigit(int32_t x, int32_t y, uint32_t digit) {
  // Only the x offset is applied; the digit is 0-9, which the caller's rest % 10 ensures.
  if (const Frame* glyph = digitFrames[digit]) drawSprite(x + glyph->drawOffsetX, y, glyph->sprite);
}

}  // namespace

bool installFont(const FrameSet& set, std::string& why) {
  // Gathered in locals first so that a missing glyph leaves the installed tables untouched.
  const Frame* digits[10];
  const Frame* letters[26];
  for (int i = 0; i < 36; ++i) {
    const std::string name = i < 10 ? "digit" + std::string(1, static_cast<char>('0' + i))
                                    : "letter" + std::string(1, static_cast<char>('A' + i - 10));
    const Frame* glyph = findFrame(set, name);
    if (!glyph) {
      why = std::string("frame set ") + set.name + " has no frame " + name + " for the font";
      return false;
    }
    (i < 10 ? digits[i] : letters[i - 10]) = glyph;
  }
  std::memcpy(digitFrames, digits, sizeof digits);
  std::memcpy(letterFrames, letters, sizeof letters);
  return true;
}

void drawChar(int32_t x, int32_t y, char c) {
  // Lowercase letters and any other character fall in neither range and draw nothing.
  if (c >= '0' && c <= '9') drawGlyph(x, y, digitFrames[c - '0']);
  if (c >= 'A' && c <= 'Z') drawGlyph(x, y, letterFrames[c - 'A']);
}

void drawText(int32_t x, int32_t y, const char* text) {
  for (int32_t i = 0; text[i] != '\0'; ++i) drawChar(x + kGlyphAdvance * i, y, text[i]);
}

void drawTextN(int32_t x, int32_t y, const char* text, int32_t n) {
  for (int32_t i = 0; i < n && text[i] != '\0'; ++i) drawChar(x + kGlyphAdvance * i, y, text[i]);
}

void drawNumber(int32_t x, int32_t y, int32_t value) {
  uint32_t rest = static_cast<uint32_t>(value);
  // Starts at the ninth place, x + 56, and works leftward, lowest digit first.
  int32_t place = x + kGlyphAdvance * (kNumberPlaces - 1);
  int32_t drawn = 0;
  do {
    drawDigit(place, y, rest % 10);
    rest /= 10;
    place -= kGlyphAdvance;
    ++drawn;
  } while (rest != 0 && drawn < kMostDigits);
  // Leading zeros only for a value that was shown whole; a longer one leaves place 1 empty.
  if (rest != 0) return;
  // For 42: digits 2 and 4 go in places 9 and 8, then seven zeros fill places 7 down to 1. For
  // 123456789 the loop stops after eight digits with rest 1, so the return above leaves place 1
  // empty.
  for (; drawn < kNumberPlaces; ++drawn, place -= kGlyphAdvance) drawDigit(place, y, 0);
}
