// The BLASTER environment variable, which Sound Blaster drivers set to the card's settings
// ("A220 I5 D1 T4"); Detect takes the IRQ and DMA channel from it.
#pragma once
#include <cstdint>

namespace setup {

// Upper-cases a copy of `value`; the digits after its first "I" become the IRQ when they give
// 2-15, the digits after its first "D" the DMA channel when they give 0-7. Anything else
// (no letter, no digit, a number out of range) keeps the value it has. A null value keeps both.
void readBlasterVariable(const char* value, uint8_t& irq, uint8_t& dma);

}  // namespace setup
