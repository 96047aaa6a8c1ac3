// key: the setup program. Mode 12h, the record read, the screen, the main menu, text mode.
#include "pc/machine.h"
#include "setup/setup.h"
#include "setup/ui_kit.h"

int programMain(int argc, char** argv) {
  // Closing the window is the same as leaving by "Exit": the menus unwind and nothing is saved.
  takeCloseRequests();
  setGraphicsMode();
  readConfigFile("", setup::config);
  setup::drawSetupScreen();
  setup::drawStatusPanel();
  setup::runMainMenu(argc > 0 ? argv[0] : "");
  setTextMode();
  return 0;
}
