/*
 * Parses the host option that places the emulated Sound Blaster, formats a card's settings for
 * messages, and answers the sound kit's detection call from the options. "off" gives an absent
 * card; anything else must be exactly three comma-separated values, each checked against its
 * jumper range. Every failure reaches the caller as std::runtime_error.
 */
#include "pc/sound_blaster.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "pc/options.h"
#include "pc/soundkit.h"

namespace pc {
namespace {

long number(const std::string& text, int base, long low, long high) {
  if (text.empty()) throw std::runtime_error("empty");
  size_t used = 0;
  const long n = std::stol(text, &used, base);
  // Comparing used with the length rejects trailing text: "7x" parses as 7 but uses only one of
  // its two characters.
  if (used != text.size() || n < low || n > high) throw std::runtime_error("out of range");
  return n;
}

}  // namespace

BlasterCard parseBlasterCard(const std::string& text) {
  BlasterCard card;
  if (text == "off") {
    card.present = false;
    return card;
  }
  std::stringstream list(text);
  std::string port, irq, dma, extra;
  if (!std::getline(list, port, ',') || !std::getline(list, irq, ',') || !std::getline(list, dma, ',') ||
      std::getline(list, extra, ','))
    throw std::runtime_error("not three values");
  try {
    // The card's jumpers: I/O base 200h-2F0h, IRQ 2-15, DMA channel 0-7.
    card.port = static_cast<uint16_t>(number(port, 16, 0x200, 0x2F0));
    card.irq = static_cast<uint8_t>(number(irq, 10, 2, 15));
    card.dma = static_cast<uint8_t>(number(dma, 10, 0, 7));
  } catch (const std::logic_error&) {
    throw std::runtime_error("not a number in range");
  }
  return card;
}

BlasterCard blasterCard() { return hostOptions().blaster; }

std::string describeBlaster(uint16_t port, uint8_t irq, uint8_t dma) {
  char text[48];
  std::snprintf(text, sizeof text, "port %Xh, IRQ %d, DMA %d", port, irq, dma);
  return text;
}

}  // namespace pc

int32_t modDetectBlaster(uint16_t& port, uint8_t& irq, uint8_t& dma) {
  const pc::BlasterCard card = pc::blasterCard();
  if (!card.present) return -1;
  port = card.port;
  irq = card.irq;
  dma = card.dma;
  return 0;
}
