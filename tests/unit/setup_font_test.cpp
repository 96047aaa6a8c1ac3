// The built-in font as a reader meets it: every printable character can be told from every
// other, and neighbouring letters never touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "fonts/setup.h"

namespace {

TEST(SetupFont, PrintableGlyphsHaveInkAndDifferAndTheLastColumnIsBlank) {
  for (int code = 0; code < 128; ++code) {
    for (uint8_t row : setupFont[code]) EXPECT_EQ(row & 0x01, 0) << "code " << code;
  }
  for (int code = 33; code < 127; ++code) {
    EXPECT_TRUE(
        std::any_of(std::begin(setupFont[code]), std::end(setupFont[code]), [](uint8_t row) { return row != 0; }))
        << "code " << code;
    for (int other = 32; other < code; ++other)
      EXPECT_NE(std::memcmp(setupFont[code], setupFont[other], 16), 0) << "codes " << other << " and " << code;
  }
  EXPECT_TRUE(std::all_of(std::begin(setupFont[' ']), std::end(setupFont[' ']), [](uint8_t row) { return row == 0; }));
}

}  // namespace
