// Detect's reading of the BIOS-era BLASTER variable: which IRQ and DMA channel it gives, and
// when it leaves what the card reported.
#include <gtest/gtest.h>

#include <string>

#include "setup/blaster_variable.h"

namespace {

TEST(BlasterVariable, TakesTheNumbersAfterIAndDOnlyWhenTheyAreChannelsOfTheCard) {
  const std::string hundredDigits = "I" + std::string(100, '7') + " D" + std::string(100, '7');
  const std::string veryLong = "A220 " + std::string(100000, 'X') + " I2 D0";
  const struct {
    const char* value;  // null: not set
    int irq, dma;       // from 5 and 3, what the card reported
  } cases[] = {
      {nullptr, 5, 3},
      {"A220 I5 D1", 5, 1},
      {"a220 i7 d3 t4", 7, 3},  // lower case counts
      {"I10", 10, 3},           // two digits, not the keyboard's IRQ 1
      {"I11", 11, 3},
      {"I15 D5", 15, 5},
      {"I D", 5, 3},  // letters without digits
      {"I1", 5, 3},   // the keyboard's line
      {"I99", 5, 3},
      {"D9", 5, 3},
      {"I5D1", 5, 1},  // no blanks
      {hundredDigits.c_str(), 5, 3},
      {veryLong.c_str(), 2, 0},
      {"T6 H5 P330 I12 D7 D1", 12, 7},  // the first I and the first D count
  };
  for (const auto& c : cases) {
    uint8_t irq = 5, dma = 3;
    setup::readBlasterVariable(c.value, irq, dma);
    const std::string shown = c.value ? std::string(c.value).substr(0, 40) : "(unset)";
    EXPECT_EQ(irq, c.irq) << shown;
    EXPECT_EQ(dma, c.dma) << shown;
  }
}

TEST(BlasterVariable, LeavesTheEnvironmentsOwnStringAsItIs) {
  char value[] = "a220 i7 d3";
  uint8_t irq = 5, dma = 3;
  setup::readBlasterVariable(value, irq, dma);
  EXPECT_STREQ(value, "a220 i7 d3");
  EXPECT_EQ(irq, 7);
}

}  // namespace
