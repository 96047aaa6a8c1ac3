// Menu buttons, the menu key reader and the message box: the parts of the kit that read the
// keyboard, through the BIOS as the setup program leaves it (no keyboard handler of ours).
#include <cstring>

#include "pc/bios_keyboard.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/scan_codes.h"
#include "setup/ui_kit.h"

namespace {

constexpr uint32_t kKeyboardFlags = 0x417;
constexpr uint8_t kNumLock = 0x20;
constexpr uint32_t kKeyboardHead = 0x41A;
constexpr uint32_t kKeyboardTail = 0x41C;

constexpr uint16_t kUp = scan::keyWord(scan::kUp), kLeft = scan::keyWord(scan::kLeft);
constexpr uint16_t kDown = scan::keyWord(scan::kDown), kRight = scan::keyWord(scan::kRight);
constexpr uint16_t kEsc = scan::keyWord(scan::kEsc, '\x1b'), kEnter = scan::keyWord(scan::kEnter, '\r');

int halfLength(const char* text) { return static_cast<int>(std::strlen(text) / 2); }

bool keyWaiting() {
  Registers r;
  r.eax = 0x0100;
  callInterrupt(0x16, r);
  return !r.zero;
}

uint16_t takeKey() {
  Registers r;
  r.eax = 0x0000;
  callInterrupt(0x16, r);
  return r.ax();
}

// The console's character read: the character of the next key; a key without one reads as 0
// and then its scan code. -1 when the window is being closed: nothing more will be typed.
int readCharacter() {
  while (!kbhit()) {
    if (closeRequested()) return -1;
    idle();
  }
  return getch();
}

}  // namespace

void drawMenuItem(int x0, int y0, int centreColumn, int x1, const char* const* labels, int textColour, int fillColour,
                  int index) {
  const int top = y0 + kButtonPitch * index;
  drawBevelBox(x0, top, x1, top + kButtonPitch - 1, fillColour, kEdgeRaised, true);
  const char* label = labels[index];
  drawFontText(centreColumn - halfLength(label), top + 5, label, textColour, 0, false);
}

int readMenuKey(int index, int count) {
  uint8_t* flags = linear(kKeyboardFlags);
  for (;;) {
    // With NumLock on the keypad's 8, 2, 4 and 6 type digits; off, they are arrows.
    if (*flags & kNumLock) *flags ^= kNumLock;
    // Closing the window leaves every menu as Esc does, up to the main menu's own way out.
    if (closeRequested()) return 0xFF;
    if (!keyWaiting()) {
      idle();
      continue;
    }
    switch (takeKey()) {
      case kUp:
      case kLeft:
        return index == 0 ? count - 1 : index - 1;
      case kDown:
      case kRight:
        return index >= count - 1 ? 0 : index + 1;
      case kEsc:
        return 0xFF;
      case kEnter:
        return index + 0x80;
      default:
        break;
    }
  }
}

void showMessageBox(const char* text) {
  const int half = halfLength(text);
  openWindow(38 - half, 160, half + 43, 240, 3, 4, kEdgeRaised);
  drawBevelBox(8 * (40 - half) - 8, 184, 8 * half + 336, 216, 4, kEdgeSunken, false);
  drawBevelBox(288, 220, 352, 238, 7, kEdgeRaised, true);
  drawFontText(36, 222, "   OK   ", 8, 0, false);
  drawFontText(40 - half, 192, text, 14, 0, false);
  for (int c = 0; c != '\r' && c != -1;) c = readCharacter();
  closeWindow(3);
  // Keys typed while the box was up must not act on the menu below it.
  std::memcpy(linear(kKeyboardTail), linear(kKeyboardHead), 2);
}
