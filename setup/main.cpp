// key: the setup program. Mode 12h, the record read, the screen, the main menu, text mode.
#include <cstdio>
#include <cstring>

#include "engine/config.h"
#include "pc/file_messages.h"
#include "pc/files.h"
#include "pc/folder_lock.h"
#include "pc/machine.h"
#include "setup/setup.h"
#include "setup/ui_kit.h"

int programMain(int argc, char** argv) {
  // pelk.cfg is the current folder's: a launcher or another key there would race us over it.
  pc::FolderLock lock;
  switch (lock.take(".")) {
    case pc::FolderLock::Result::taken:
      pc::tidyLockedFolder("key", ".");
      break;
    case pc::FolderLock::Result::busy:
      std::fprintf(stderr,
                   "key: another game or setup program is running in this folder: try again once it has ended\n");
      return 1;
    case pc::FolderLock::Result::failed:  // a folder we may not list: nobody else can lock it either
      std::fprintf(stderr, "key: this folder cannot be locked (%s): going on without\n", std::strerror(lock.error()));
      break;
  }
  // Closing the window is the same as leaving by "Exit": the menus unwind and nothing is saved.
  takeCloseRequests();
  setGraphicsMode();
  // A file that is there but cannot be read is replaced by the next save, unless it is something
  // a save never replaces (a folder, a FIFO, a link): say which before then.
  if (const std::string problem = readConfigFile("", setup::config); !problem.empty()) {
    const int refused = pc::saveTargetError(configPath(""));
    pc::sayProblem(problem + "; starting from the defaults, and " +
                   (refused == 0 ? std::string("Save replaces it")
                                 : "Save cannot replace it (" + pc::fileErrorText(refused) + "): remove it to save"));
  }
  setup::drawSetupScreen();
  setup::drawStatusPanel();
  setup::runMainMenu(argc > 0 ? argv[0] : "");
  setTextMode();
  return 0;
}
