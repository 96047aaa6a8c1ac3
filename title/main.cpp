// opener: the title program. The launcher starts it with the token and the directory of
// pelk.cfg; it shows the title and its menu until a choice is made, and leaves the choice, the
// speed and the volumes in the file for the launcher.
#include <cstdio>
#include <string>

#include "engine/archive.h"
#include "engine/back_buffer.h"
#include "engine/hud_art.h"
#include "engine/stage_flow.h"
#include "engine/stage_script.h"
#include "engine/tile_map.h"
#include "pc/folder_lock.h"
#include "pc/machine.h"
#include "pc/soundkit.h"
#include "stage/start_up.h"
#include "title/logo.h"
#include "title/title.h"
#include "title/title_menu.h"
#include "title/title_screen.h"

namespace {

constexpr int kStatusArguments = 2;

// Everything the menu needs, in the order the title comes up; a failure ends the program before
// the screen, the sound or any file has changed.
void startTitle(StageRun& run, int argc, char** argv) {
  const StageProgram& program = run.program;
  installStageProgram(program);
  initTitleScreenObjects();
  std::string why;
  std::string& dir = run.arguments.directory;
  if (!checkTitleArguments(argc, argv, dir, why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    endProgram(kStatusArguments);
  }
  // What killed saves left in the folder goes first (run by the launcher, it finds it done).
  pc::tidyFolderIfFree("opener", dir.substr(0, dir.rfind('/') + 1));
  // The file's values come checked: the delay within 0-25, the volumes within 0-255.
  if (!readTitleConfig(dir, run.config, why)) failStartUp(why);
  if (!openArchive("tavrel.res")) failStartUp(archiveFailure());
  installHudArt(program.art.hud);
  const StageEntries& entries = program.entries;
  if (!tileMap.tryLoad(entries.map, entries.tiles, why)) failStartUp(why);
  if (!readLogoModel(why)) failStartUp(why);
  stageScript.load(entries.onePlayerScript);

  run.framePeriodDivisor = startSound(*program.sound, {run.config, run.config.effectVolume, run.config.musicVolume});
  run.setFrameDelay(run.config.frameDelay);
  // The keep-alive counts from here: the song was started on voices 0-3 just now.
  if (run.config.musicDevice == 1) musicStartTick = tickCount;
  flushTypeAhead();

  fadeShownColoursToBlack();
  setStageVideoMode();
  setGreyBackgroundPalette();
  tileMap.fillScreen();
  cameraX = 32;
  loadLogoDots();
}

// The choice, speed and volumes go back into the file, then everything start-up began ends.
// A choice that could not be saved is a failure: the launcher must not act on an old one.
int shutDownTitle(const StageRun& run) {
  std::string why;
  const bool saved = writeTitleConfig(run.arguments.directory, run.config, why);
  if (!saved) std::fprintf(stderr, "%s\n", why.c_str());
  closeArchive();
  if (run.config.titleChoice == 0) setTextVideoMode();
  stopSound();
  flushTypeAhead();
  return saved ? 0 : 1;
}

}  // namespace

int programMain(int argc, char** argv) {
  StageRun run(kTitleProgram);
  startTitle(run, argc, argv);
  runTitleMenu(run);
  return shutDownTitle(run);
}
