// Reads keys the BIOS way, then through the game's own handler with the mouse and joystick,
// printing every change, then the BIOS way again: the input path of the game without the game.
// Argument "mouse-init" only runs the game's mouse start-up (for the missing-driver test);
// "window" sets a graphics mode first, so the window host opens its window for the keys.
#include <cstdio>
#include <cstring>

#include "engine/joystick.h"
#include "engine/keyboard.h"
#include "engine/mouse.h"
#include "pc/bios_keyboard.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/soundkit.h"

namespace {

void readBiosKeys(const char* label, int count) {
  for (int i = 0; i < count; ++i) {
    Registers r;
    r.eax = 0;
    callInterrupt(0x16, r);
    std::printf("%s int16 %04X\n", label, r.ax());
  }
}

void readConsoleKeys(int count) {
  for (int i = 0; i < count; ++i) std::printf("console %d\n", getch());
}

void printChanges(int frame, const uint8_t* down, const uint8_t* pressed) {
  for (int code = 0; code < 128; ++code) {
    if (keyDown[code] != down[code] || keyPressed[code] != pressed[code])
      std::printf("frame %d key %02X down %d pressed %d\n", frame, code, keyDown[code], keyPressed[code]);
  }
}

}  // namespace

int programMain(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "mouse-init") == 0) {
    mouse.init();
    std::printf("mouse ready\n");
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "window") == 0) {
    Registers mode;  // a graphics mode opens the window that takes the keys
    mode.eax = 0x13;
    callInterrupt(0x10, mode);
  }
  // Line by line, so that a test typing into the window can follow where the demo is.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  readBiosKeys("before", 3);
  readConsoleKeys(3);

  modInstallTickTimer();
  mouse.init();
  installKeyboard();
  uint8_t down[128] = {}, pressed[128] = {};
  Mouse last = mouse;
  int lastX = joystickAxisX(), lastY = joystickAxisY(), lastButtons = joystickButtonA() | joystickButtonB();
  std::printf("joystick %d %d buttons %02X\n", lastX, lastY, lastButtons);
  // Until Esc; the bound only ends a run nobody types into (a minute of frames).
  for (int frame = 0; frame < 4000 && !keyPressed[1]; ++frame) {
    const int32_t start = tickCount;
    printChanges(frame, down, pressed);
    for (int code = 0; code < 128; ++code) {
      down[code] = keyDown[code];
      pressed[code] = keyPressed[code];
    }
    if (takeKeyPress(0x19)) std::printf("frame %d took P\n", frame);
    if (std::memcmp(&last, &mouse, sizeof mouse) != 0) {
      std::printf("frame %d mouse events %d x %d y %d prev %d %d left %d right %d\n", frame, mouse.events, mouse.x,
                  mouse.y, mouse.prevX, mouse.prevY, mouse.leftDown, mouse.rightDown);
      last = mouse;
    }
    const int x = joystickAxisX(), y = joystickAxisY(), buttons = joystickButtonA() | joystickButtonB();
    if (x != lastX || y != lastY || buttons != lastButtons) {
      std::printf("frame %d joystick %d %d buttons %02X\n", frame, x, y, buttons);
      lastX = x, lastY = y, lastButtons = buttons;
    }
    while (tickCount - start < 15) idle();
  }
  restoreKeyboard();
  modRemoveTickTimer();
  std::printf("handler removed\n");
  readBiosKeys("after", 1);
  return 0;
}
