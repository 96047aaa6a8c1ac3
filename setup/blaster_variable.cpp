#include "setup/blaster_variable.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace setup {
namespace {

// The number written right after the first `letter`, when it lies in low..high. A long run
// of digits only needs to be known to be too big, so it stops growing past `high`.
std::optional<uint8_t> numberAfter(const std::string& text, char letter, int low, int high) {
  const size_t at = text.find(letter);
  if (at == std::string::npos) return std::nullopt;
  int value = 0;
  size_t i = at + 1;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min(value * 10 + (text[i] - '0'), high + 1);
  if (i == at + 1 || value < low || value > high) return std::nullopt;
  return static_cast<uint8_t>(value);
}

}  // namespace

void readBlasterVariable(const char* value, uint8_t& irq, uint8_t& dma) {
  if (!value) return;
  std::string text(value);  // the environment's own string stays as it is
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (const auto n = numberAfter(text, 'I', 2, 15)) irq = *n;
  if (const auto n = numberAfter(text, 'D', 0, 7)) dma = *n;
}

}  // namespace setup
