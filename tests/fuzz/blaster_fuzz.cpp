// The Sound Blaster's two settings on any text: PELK_BLASTER ("220,7,1" or "off") parses into a
// card the kit can look for or is refused with a message; the BLASTER variable ("A220 I5 D1")
// only ever leaves an IRQ of 2-15 and a DMA channel of 0-7.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "pc/sound_blaster.h"
#include "setup/blaster_variable.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const pc::BlasterCard card = pc::parseBlasterCard(text);
    if (card.present) check(card.irq <= 15 && card.dma <= 7);
  } catch (const std::runtime_error& error) {
    check(error.what()[0] != '\0');
  }
  uint8_t irq = 7, dma = 1;
  setup::readBlasterVariable(text.c_str(), irq, dma);  // a NUL inside ends the value, as in an environment
  check(irq >= 2 && irq <= 15 && dma <= 7);
  return 0;
}
