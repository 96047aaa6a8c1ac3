// The stage-2 program's start-up, in its designed order, and its shutdown.
#include <cstdio>
#include <string>

#include "engine/archive.h"
#include "engine/back_buffer.h"
#include "engine/font.h"
#include "engine/game_handover.h"
#include "engine/hud.h"
#include "engine/keyboard.h"
#include "engine/mouse.h"
#include "engine/sound_startup.h"
#include "engine/stage_flow.h"
#include "engine/stage_script.h"
#include "engine/tile_map.h"
#include "player/player.h"
#include "pc/files.h"
#include "pc/machine.h"
#include "sortie2/hud_art.h"
#include "sortie2/stage2.h"

namespace {

HudIcons hudIcons;

bool mouseConfigured(const Config& config) { return config.controllers[0] == 1 || config.controllers[1] == 1; }

void installHudArt() {
  const FrameSet* set = hudFrameSet();
  if (set == nullptr) return;  // the HUD then shows no glyphs and no icons
  std::string why;
  if (!installFont(*set, why) || !findHudIcons(*set, hudIcons, why)) failStartUp(why);
  p1BombCounter.setAnimation(hudIcons.bomb);
  p2BombCounter.setAnimation(hudIcons.bomb);
  p1LifeCounter.setAnimation(hudIcons.life[0]);
  p2LifeCounter.setAnimation(hudIcons.life[1]);
}

}  // namespace

void setLifeIcon(int p, int32_t look) {
  HudCounter& counter = p == 1 ? p1LifeCounter : p2LifeCounter;
  const AnimStep* icon = hudIcons.life[look == 1 ? 1 : 0];
  if (icon != nullptr) counter.setAnimation(icon);
}

void startStage2(Stage2Run& run, int argc, char** argv) {
  std::string why;
  // The command line first: without it there is no directory to read anything from.
  if (!parseStageArguments(argc, argv, run.arguments, why)) failStartUp(why);
  const std::string& dir = run.arguments.directory;

  seedRandomFromClock();
  if (!readConfig(dir, run.config, why)) failStartUp(why);
  if (!openArchive("tavrel.res")) failStartUp(archiveFailure());
  installHudArt();

  GameHandover handover;
  if (!readGameHandover(dir, handover, why)) failStartUp(why);
  applyGameHandover(handover);

  if (handover.lives[0] != 0) {
    player1 = new Player(1, 1, 0);
    player1->controller = run.config.controllers[0] + 1;
    player1->loadState(dir + kPlayer1HandoverName);
    setLifeIcon(1, player1->variant);
  }
  if (handover.lives[1] != 0) {
    player2 = new Player(2, 2, 1);
    player2->controller = run.config.controllers[1] + 1;
    player2->loadState(dir + kPlayer2HandoverName);
    setLifeIcon(2, player2->variant);
  }
  if (mouseConfigured(run.config)) mouse.init();

  run.framePeriod = run.arguments.framePeriod;
  stageScript.load(player1 != nullptr && player2 != nullptr ? "stage22.scr" : "stage21.scr");
  if (!tileMap.tryLoad("stage2.map", "stage2.til", why)) failStartUp(why);

  // Sound, music and the one tick source; the screen the launcher left fades to black between
  // the effects and the music.
  startSound(kStage2Sound, {run.config, run.arguments.effectVolume, run.arguments.musicVolume}, run.framePeriod,
             fadeShownColoursToBlack);
  if (!deleteHandoverFiles(dir, why)) failStartUp(why);
  setStageVideoMode();
  installKeyboard();
  loadStagePalette("pelk2.pal");
  if (mouseConfigured(run.config)) {
    mouse.init();
    mouse.setPosition(160, 100);
  }
  tileMap.fillScreen();
  cameraX = 32;
}

void shutDownStage2(Stage2Run& run) {
  restoreKeyboard();
  stopSound();
  int status = 0;
  if (stageCleared != 0 && (player1 != nullptr || player2 != nullptr)) {
    // "$$i.$$$" goes last: it is the mark that the stage was cleared, so a failure before it
    // leaves no half hand-over that the launcher would take for a clear.
    const std::string& dir = run.arguments.directory;
    bool saved = true;
    std::string why;
    if (player1 != nullptr) saved = player1->saveState(dir + kPlayer1HandoverName, why);
    if (saved && player2 != nullptr) saved = player2->saveState(dir + kPlayer2HandoverName, why);
    if (!why.empty()) std::fprintf(stderr, "%s\n", why.c_str());
    if (saved) saved = pc::saveFileAtomically(dir + kGameHandoverName, encodeGameHandover(collectGameHandover(), '2')) == 0;
    if (!saved) {
      std::fprintf(stderr, "The hand-over files could not be written in %s\n", dir.empty() ? "." : dir.c_str());
      deleteHandoverFiles(dir, why);
      status = 1;
    }
  }
  closeArchive();
  endProgram(status);
}
