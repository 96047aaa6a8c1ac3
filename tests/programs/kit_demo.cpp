// Draws a setup screen with the UI kit in mode 12h, shows it for two seconds and goes back to
// text mode: the planar display path without the setup program's dialogs.
#include <cstdint>
#include <cstdlib>

#include "pc/machine.h"
#include "pc/memory.h"
#include "setup/ui_kit.h"

namespace {

const char* const kLabels[] = {
    "Select Music card", "Select Sound card", "Select Controller", "Controller config", "Exit", "Save Settings & Exit"};

void waitBiosTicks(uint32_t ticks) {
  const auto now = [] {
    const uint8_t* t = linear(0x46C);
    return static_cast<uint32_t>(t[0] | (t[1] << 8) | (t[2] << 16) | (t[3] << 24));
  };
  const uint32_t start = now();
  while (now() - start < ticks) idle();
}

}  // namespace

// Argument: BIOS ticks (18.2 a second) to hold the finished screen (default two seconds).
int programMain(int argc, char** argv) {
  const uint32_t holdTicks = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) : 36;
  setGraphicsMode();
  paintScreen(9);
  drawBevelBox(150, 40, 489, 445, 7, kEdgeRaised, true);
  drawBevelBox(155, 45, 484, 424, 0, kEdgeSunken, false);
  drawBevelBox(156, 46, 483, 66, 0, kEdgeRaised, false);
  drawFontText(40 - 17 / 2, 49, "PELK Studio Setup", 1, 0, false);
  drawBevelBox(171, 71, 468, 225, 1, kEdgeRaised, true);
  drawFontText(23, 80, "Control Device 1P", 15, 0, false);
  textCursor = TextCursor{42, 80, 14, 1, true};
  printText("Keyboard");
  for (int i = 0; i < 6; ++i) drawMenuItem(171, 250, 40, 468, kLabels, 8, 7, i);
  drawMenuItem(171, 250, 40, 468, kLabels, 11, 9, 5);
  openWindow(40, 275, 70, 388, 0, 7, kEdgeRaised);
  drawFontText(44, 300, "Sound Blaster", 8, 0, false);
  waitBiosTicks(holdTicks);
  closeWindow(0);
  waitBiosTicks(18);
  setTextMode();
  return 0;
}
