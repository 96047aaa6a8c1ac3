// The player picker, the controller dialog and the joystick's centring.
#include "engine/joystick.h"
#include "setup/labels.h"
#include "setup/menu_list.h"
#include "setup/setup.h"
#include "setup/ui_kit.h"

namespace setup {
namespace {

constexpr uint8_t kKeyboard = 0, kMouse = 1, kJoystick = 2;
constexpr int kControllerSlot = 0, kPlayerSlot = 1;
constexpr int kReadings = 10;

}  // namespace

void choosePlayer(int mode) {
  openWindow(40, 328, 70, 389, kPlayerSlot, 7, kEdgeRaised);
  drawBevelBox(324, 332, 556, 385, 0, kEdgeSunken, false);
  const MenuList list{325, 333, 55, 555, menuLabels + kPlayerLabels, 2};
  drawButtons(list);
  int cursor = 0;
  const int player = runMenu(list, cursor);
  if (player >= 0) {
    if (mode == 0) {
      chooseController(player);
    } else {
      defineKeys(player);
    }
  }
  closeWindow(kPlayerSlot);
}

void chooseController(int player) {
  uint8_t& mine = config.controllers[player == 0 ? 0 : 1];
  const uint8_t other = config.controllers[player == 0 ? 1 : 0];
  openWindow(45, 328, 75, 415, kControllerSlot, 7, kEdgeRaised);
  drawBevelBox(364, 332, 596, 411, 0, kEdgeSunken, false);
  const MenuList list{365, 333, 60, 595, menuLabels + kControllerLabels, 3};
  drawButtons(list);
  // Measured on every visit, so the centre is that of the stick as it rests now.
  centreJoystick();
  int cursor = mine <= kJoystick ? mine : kKeyboard;
  const int chosen = runMenu(list, cursor);
  // The mouse and the joystick serve one player at a time; the keyboard serves both.
  if (chosen == kKeyboard) mine = kKeyboard;
  if (chosen == kMouse) mine = other == kMouse ? kKeyboard : kMouse;
  if (chosen == kJoystick) {
    if (other == kJoystick) {
      mine = kKeyboard;
    } else {
      mine = kJoystick;
      centreJoystick();
    }
  }
  closeWindow(kControllerSlot);
}

int centreJoystick() {
  int32_t sumX = 0, sumY = 0;
  for (int i = 0; i < kReadings; ++i) {
    sumX += joystickAxisX();
    sumY += joystickAxisY();
  }
  config.joystickCentreX = sumX / kReadings;
  config.joystickCentreY = sumY / kReadings;
  const auto absent = [](int32_t centre) { return centre == 0 || centre == 1024; };
  return absent(config.joystickCentreX) || absent(config.joystickCentreY) ? -1 : 0;
}

}  // namespace setup
