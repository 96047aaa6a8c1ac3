// The emulated Sound Blaster: where the host options put it, or that there is none. The sound
// kit's detection reports it and its start only succeeds at these settings.
#pragma once
#include <cstdint>
#include <string>

namespace pc {

struct BlasterCard {
  bool present = true;
  uint16_t port = 0x220;
  uint8_t irq = 7;
  uint8_t dma = 1;
};

// "220,7,1" (port in hexadecimal, then IRQ and DMA) or "off". Throws std::runtime_error.
BlasterCard parseBlasterCard(const std::string& text);
// The card as the host options give it.
BlasterCard blasterCard();
std::string describeBlaster(uint16_t port, uint8_t irq, uint8_t dma);

}  // namespace pc
