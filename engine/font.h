// The game's font: glyphs for the digits and the capital letters, 6 × 6 pixels (4 × 6 for "1"
// and "I"), drawn from their top-left corner and placed 7 pixels apart. Any other character
// draws nothing but takes its place.
#pragma once
#include <cstdint>
#include <string>

#include "formats/frame.h"

constexpr int32_t kGlyphAdvance = 7;

// Null until a font is installed; a missing glyph draws nothing.
extern const Frame* digitFrames[10];
extern const Frame* letterFrames[26];

// Takes the glyphs from a frame set by name: frames digit0 … digit9 and letterA … letterZ.
// False, naming the set and the first glyph it lacks, when one is missing; nothing changes then.
bool installFont(const FrameSet& set, std::string& why);

void drawChar(int32_t x, int32_t y, char c);
// The characters of a NUL-terminated text, the i-th at x + 7 × i.
void drawText(int32_t x, int32_t y, const char* text);
// As drawText, but at most n characters.
void drawTextN(int32_t x, int32_t y, const char* text, int32_t n);
// The value in 9 places from x: up to eight digits with leading zeros; of a longer value the
// lowest eight digits in places 2-9 with place 1 left empty. The value counts as unsigned
// 32-bit, so a negative score from a hand-over file shows as a large one.
void drawNumber(int32_t x, int32_t y, int32_t value);
