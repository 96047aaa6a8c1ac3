// The main menu: six buttons, the dialogs behind the first four, and the two ways out.
#include <cstdio>
#include <cstring>

#include "pc/file_messages.h"
#include "pc/memory.h"
#include "setup/labels.h"
#include "setup/menu_list.h"
#include "setup/setup.h"
#include "setup/ui_kit.h"

namespace setup {

Config config;

namespace {

constexpr uint32_t kKeyboardFlags = 0x417;
constexpr uint8_t kNumLock = 0x20;

enum Button { kMusic, kSound, kController, kKeys, kExit, kSave };

const MenuList kMainMenu{171, 250, 40, 468, menuLabels + kMainMenuLabels, 6};

// Pressed: sunken and filled in the highlight colour while its dialog runs.
void drawPressed(int index) {
  const int top = kMainMenu.y0 + kButtonPitch * index;
  drawBevelBox(kMainMenu.x0, top, kMainMenu.x1, top + kButtonPitch - 1, 9, kEdgeSunken, true);
  const char* label = kMainMenu.labels[index];
  drawFontText(kMainMenu.centreColumn - static_cast<int>(std::strlen(label) / 2), top + 5, label, 11, 0, false);
}

// False, after saying so on the screen, when the file could not be saved; the old file is
// then as it was, and the user can try again or leave without saving.
bool save(const std::string& ownPath) {
  const bool firstSave = !configExists("");
  std::string error;
  if (writeConfigFile("", config, firstSave, ownPath, error)) {
    // The game reads the keys from its own folder: say where these went.
    std::printf("key: saved %s\n", pc::fullPath(configPath("")).c_str());
    return true;
  }
  pc::sayProblem(error);
  showMessageBox("Cannot save pelk.cfg.");
  return false;
}

}  // namespace

void runMainMenu(const std::string& ownPath) {
  // The menus keep NumLock off so that the keypad's arrows move the cursor; the user gets it
  // back as it was, whichever way he leaves.
  uint8_t& flags = *linear(kKeyboardFlags);
  const bool numLockWasOn = (flags & kNumLock) != 0;
  int cursor = kMusic;
  for (bool done = false; !done;) {
    const int chosen = runMenu(kMainMenu, cursor);
    if (chosen < 0) break;
    drawPressed(chosen);
    switch (chosen) {
      case kMusic:
        chooseAudioDevice(true);
        drawStatusPanel();
        break;
      case kSound:
        chooseAudioDevice(false);
        drawStatusPanel();
        break;
      case kController:
        choosePlayer(0);
        drawStatusPanel();
        break;
      case kKeys:
        choosePlayer(1);
        break;
      case kExit:
        done = true;
        break;
      case kSave:
        done = save(ownPath);
        break;
      default:
        break;
    }
  }
  if (numLockWasOn) flags |= kNumLock;
}

}  // namespace setup
