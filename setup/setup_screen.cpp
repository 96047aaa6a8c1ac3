// The setup screen and its status area.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "setup/labels.h"
#include "setup/menu_list.h"
#include "setup/setup.h"
#include "setup/ui_kit.h"

namespace setup {
namespace {

// The notice's length without its NUL; scramble's parameter takes exactly this plus one, so a text
// of any other length does not compile.
constexpr size_t kNoticeLength = 34;

// The line under the panel is kept scrambled in the program, so it cannot be changed by
// editing the executable's text; it is unscrambled only to be drawn.
constexpr uint8_t scrambleKey(size_t i) { return static_cast<uint8_t>(0xA5 ^ (i * 29)); }

// Runs only at compile time: each byte is XORed with its position's key, and drawNotice XORs it
// with the same key to get it back, since x ^ k ^ k == x.
consteval std::array<uint8_t, kNoticeLength> scramble(const char (&text)[kNoticeLength + 1]) {
  std::array<uint8_t, kNoticeLength> out{};
  for (size_t i = 0; i < kNoticeLength; ++i) out[i] = static_cast<uint8_t>(text[i]) ^ scrambleKey(i);
  return out;
}

constexpr auto kNotice = scramble("Copyright (C) 1995-96 PELK Studio.");

void drawNotice() {
  // One byte more than the notice, for the NUL that drawFontText stops at.
  char text[kNoticeLength + 1];
  for (size_t i = 0; i < kNoticeLength; ++i) text[i] = static_cast<char>(kNotice[i] ^ scrambleKey(i));
  text[kNoticeLength] = '\0';
  drawFontText(23, 427, text, 8, 0, false);
}

int halfLength(const char* text) { return static_cast<int>(std::strlen(text) / 2); }

// Device index 1 is the Sound Blaster in both device lists, so the port, IRQ and DMA matter only
// when either device uses it.
bool blasterInUse() { return config.musicDevice == 1 || config.soundDevice == 1; }

}  // namespace

void drawSetupScreen() {
  paintScreen(9);
  drawBevelBox(150, 40, 489, 445, 7, kEdgeRaised, true);
  drawBevelBox(155, 45, 484, 424, 0, kEdgeSunken, false);
  drawBevelBox(156, 46, 483, 66, 0, kEdgeRaised, false);
  const char* title = "PELK Studio Setup";
  // Centred on byte column 40: the 17-character title has a half length of 8, so it starts at
  // column 32.
  drawFontText(40 - halfLength(title), 49, title, 1, 0, false);
  drawNotice();

  drawBevelBox(170, 70, 469, 226, 0, kEdgeSunken, false);
  drawBevelBox(171, 71, 468, 225, 1, kEdgeRaised, true);
  drawFontText(23, 80, "Control Device 1P", 15, 0, false);
  drawFontText(23, 100, "               2P", 15, 0, false);
  drawFontText(23, 120, "     Music Device", 15, 0, false);
  drawFontText(23, 140, "     Sound Device", 15, 0, false);

  drawFontText(22, 230, "Main Menu", 0, 0, false);
  // The same geometry as the main menu's MenuList, so runMenu redraws these buttons in place.
  drawButtons({171, 250, 40, 468, menuLabels + kMainMenuLabels, 6});
}

void drawStatusPanel() {
  constexpr int kColumn = 42;
  // Blanks go first, opaque in the panel's colour 1, so a shorter new name leaves none of the old
  // one behind.
  drawFontText(kColumn, 80, "         ", 14, 1, true);
  drawFontText(kColumn, 100, "         ", 14, 1, true);
  drawFontText(kColumn, 120, "                ", 14, 1, true);
  drawFontText(kColumn, 140, "                ", 14, 1, true);

  // The record's values were checked when read and are only ever set from the dialogs' tables.
  drawFontText(kColumn, 80, menuLabels[kControllerLabels + config.controllers[0]], 14, 1, true);
  drawFontText(kColumn, 100, menuLabels[kControllerLabels + config.controllers[1]], 14, 1, true);
  const char* music = menuLabels[kDeviceLabels + config.musicDevice];
  if (config.musicDevice == 3) music += 7;  // "professional": the whole name does not fit
  drawFontText(kColumn, 120, music, 14, 1, true);
  drawFontText(kColumn, 140, menuLabels[kDeviceLabels + config.soundDevice], 14, 1, true);

  const int labelColour = blasterInUse() ? 7 : 0;
  drawFontText(24, 160, "Sound Blaser I/O", labelColour, 0, false);
  drawFontText(24, 180, "             IRQ", labelColour, 0, false);
  drawFontText(24, 200, "             DMA", labelColour, 0, false);
  if (blasterInUse()) {
    // The whole cursor is set before each field because drawFontText moves textCursor.column on by
    // one per glyph; the trailing blank covers a shorter value, as "5 " does over "11".
    textCursor = TextCursor{kColumn, 160, 11, 1, true};
    printText("%x ", config.sbPort);
    textCursor = TextCursor{kColumn, 180, 11, 1, true};
    printText("%d ", config.sbIrq);
    textCursor = TextCursor{kColumn, 200, 11, 1, true};
    printText("%d ", config.sbDma);
  } else {
    for (int row : {160, 180, 200}) drawFontText(kColumn, row, "   ", 14, 1, true);
  }
}

}  // namespace setup
