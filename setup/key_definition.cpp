// The key dialog: six rows of a player's keys, each bound by pressing the key itself.
#include <array>
#include <cstring>

#include "pc/machine.h"
#include "pc/memory.h"
#include "setup/key_names.h"
#include "setup/keyboard_capture.h"
#include "setup/setup.h"
#include "setup/ui_kit.h"

namespace setup {
namespace {

constexpr int kKeySlot = 0;
constexpr int kRows = 6;
constexpr int kNameColumn = 55;
constexpr uint32_t kBiosTicks = 0x46C;
constexpr const char* kActions[kRows] = {"Up", "Down", "Left", "Right", "Fire", "Bomb"};
constexpr char kBlankName[] = "             ";

int rowY(int row) { return 240 + 20 * row; }

uint16_t biosTicks() {
  uint16_t ticks;
  std::memcpy(&ticks, linear(kBiosTicks), sizeof ticks);
  return ticks;
}

// The six names as the dialog shows them.
using Names = std::array<std::array<char, 14>, kRows>;

void drawName(const Names& names, int row, bool current) {
  drawFontText(kNameColumn, rowY(row), names[static_cast<size_t>(row)].data(), current ? 11 : 1, current ? 9 : 7, true);
}

// Waits for one key with the blinking bar under the row's name field: the bar is inverted
// whenever more than two BIOS ticks have passed since it last was (about six times a
// second). The tick count is taken modulo 16 bits, as it is read, so the blink goes on over
// its wrap. 0 when the window is being closed.
uint16_t awaitKey(int row, uint16_t& lastToggle) {
  const KeyboardCapture capture;
  while (capturedKey == 0) {
    if (closeRequested()) return 0;
    const uint16_t ticks = biosTicks();
    if (static_cast<uint16_t>(ticks - lastToggle) > 2) {
      xorBar(448, 253 + 20 * row, 455, 254 + 20 * row);
      lastToggle = ticks;
    }
    idle();
  }
  return capturedKey;
}

bool boundAnywhere(int code) {
  for (const auto& player : config.keys)
    for (uint8_t key : player)
      if (key == code) return true;
  return false;
}

}  // namespace

void defineKeys(int player) {
  auto& keys = config.keys[player == 0 ? 0 : 1];
  openWindow(40, 220, 70, 365, kKeySlot, 7, kEdgeRaised);
  drawBevelBox(325, 225, 555, 360, 0, kEdgeSunken, false);
  Names names{};
  for (int row = 0; row < kRows; ++row) {
    drawFontText(43, rowY(row), kActions[row], 8, 0, false);
    std::memcpy(names[static_cast<size_t>(row)].data(), keyName(keys[static_cast<size_t>(row)]), 14);
    drawFontText(kNameColumn, rowY(row), names[static_cast<size_t>(row)].data(), 1, 0, false);
  }
  uint16_t lastToggle = biosTicks();
  int cursor = 0;
  for (;;) {
    drawName(names, cursor, true);
    const int result = readMenuKey(cursor, kRows);
    drawName(names, cursor, false);
    if (result == 0xFF) break;
    if (result < 0x80) {
      cursor = result;
      continue;
    }
    drawFontText(kNameColumn, rowY(cursor), kBlankName, 11, 9, true);
    uint8_t& key = keys[static_cast<size_t>(cursor)];
    uint16_t code = 0;
    for (;;) {
      code = awaitKey(cursor, lastToggle);
      if (code == 0) break;  // the window is closing
      // The row's own key may be taken again: it is let go before the others are compared.
      key = 0;
      if (boundAnywhere(code)) {
        showMessageBox("Key alrady defined.");
        continue;
      }
      if (code >= kNamedKeys) continue;  // a key the game has no name for
      break;
    }
    if (code == 0) break;
    auto& name = names[static_cast<size_t>(cursor)];
    std::memcpy(name.data(), keyName(code), name.size());
    drawName(names, cursor, true);
    key = static_cast<uint8_t>(code);
  }
  closeWindow(kKeySlot);
}

}  // namespace setup
