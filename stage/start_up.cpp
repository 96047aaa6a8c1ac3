#include "stage/start_up.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/archive.h"
#include "engine/back_buffer.h"
#include "engine/credits.h"
#include "engine/game_handover.h"
#include "engine/hud_art.h"
#include "engine/keyboard.h"
#include "engine/mouse.h"
#include "engine/stage_flow.h"
#include "engine/stage_script.h"
#include "engine/tile_map.h"
#include "pc/files.h"
#include "pc/folder_lock.h"
#include "pc/machine.h"
#include "player/player.h"
#include "stage/joins.h"

namespace {

constexpr const char* kArchiveName = "tavrel.res";

bool mouseConfigured(const Config& config) { return config.controllers[0] == 1 || config.controllers[1] == 1; }

// Player p's ship as the previous program handed it over: look p - 1 until its file says
// otherwise, its controller from the configuration, and its keys when the program flies it at
// once.
Player* shipFromHandover(const StageRun& run, int p) {
  auto* ship = new Player(p, p, p - 1);
  ship->controller = run.config.controllers[static_cast<size_t>(p - 1)] + 1;
  if (run.program.startUp.keysAtCreation) bindConfiguredKeys(run, *ship);
  ship->loadState(run.arguments.directory + (p == 1 ? kPlayer1HandoverName : kPlayer2HandoverName));
  setLifeIcon(p, ship->variant);
  return ship;
}

// A script the stage's boss is missing from is allowed (a stage to look at), but the scroll then
// holds where the boss should come for good: the player is told before it starts.
void warnOfAMissingBoss(const StageSpawning& spawning, const char* script) {
  if (spawning.bossHold == 0) return;
  for (const SpawnRecord& record : stageScript.records)
    if (record.type == spawning.bossType) return;
  std::fprintf(stderr, "The stage script %s holds no boss (type %d): the stage will hold at %d and never end\n", script,
               static_cast<int>(spawning.bossType), static_cast<int>(spawning.bossHold));
}

}  // namespace

void startStage(StageRun& run, int argc, char** argv) {
  const StageProgram& program = run.program;
  installStageProgram(program);
  std::string why;
  // The command line first: without it there is no directory to read anything from.
  if (!parseStageArguments(argc, argv, run.arguments, why)) failStartUp(why);
  const std::string& dir = run.arguments.directory;
  // What killed saves left in the folder goes first (the launcher's programs find it done).
  pc::tidyFolderIfFree(argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "stage",
                       dir.substr(0, dir.rfind('/') + 1));

  seedRandomFromClock();
  if (!readConfig(dir, run.config, why)) failStartUp(why);
  if (!openArchive(kArchiveName)) failStartUp(archiveFailure());
  installHudArt(program.art.hud);

  GameHandover handover;
  if (!readGameHandover(dir, handover, why)) failStartUp(why);
  applyGameHandover(handover);

  if (handover.lives[0] != 0) player1 = shipFromHandover(run, 1);
  if (handover.lives[1] != 0) player2 = shipFromHandover(run, 2);
  if (mouseConfigured(run.config)) {
    mouse.init();
    if (program.startUp.mousePlacedEarly) mouse.setPosition(160, 100);
  }

  const StageEntries& entries = program.entries;
  const char* script = player1 != nullptr && player2 != nullptr ? entries.twoPlayerScript : entries.onePlayerScript;
  if (!stageScript.loadRequired(script, kArchiveName, why)) failStartUp(why);
  warnOfAMissingBoss(program.spawning, script);
  if (!requireStagePalette(entries.palette, kArchiveName, why)) failStartUp(why);
  if (!tileMap.tryLoadLayers(entries.map, entries.upperMap, entries.tiles, why)) failStartUp(why);

  // Sound, music and the one tick source; the screen the launcher left fades to black between
  // the effects and the music.
  run.framePeriodDivisor = startSound(
      *program.sound, {run.config, run.arguments.effectVolume, run.arguments.musicVolume}, fadeShownColoursToBlack);
  run.setFrameDelay(run.arguments.framePeriod);
  const auto deleteFiles = [&] {
    if (!deleteHandoverFiles(dir, why)) failStartUp(why);
  };
  const auto firstScreen = [&] {
    loadStagePalette(entries.palette, program.startUp.darkBlueFill);
    if (mouseConfigured(run.config)) {
      mouse.init();
      mouse.setPosition(160, 100);
    }
    tileMap.fillScreen();
    cameraX = 32;
  };
  switch (program.startUp.order) {
    case StartUpOrder::filesFirst:
      deleteFiles();
      setStageVideoMode();
      installKeyboard();
      firstScreen();
      break;
    case StartUpOrder::screenFirst:
      setStageVideoMode();
      firstScreen();
      deleteFiles();
      installKeyboard();
      break;
  }
}

bool handoverDue(const StageProgram& program) {
  if (stageCleared == 0) return false;
  switch (program.handover.rule) {
    case HandoverRule::aShipPresent:
      return player1 != nullptr || player2 != nullptr;
    case HandoverRule::livesOrCreditsLeft: {
      const GameHandover carried = collectGameHandover();
      return carried.credits != 0 || carried.lives[0] != 0 || carried.lives[1] != 0;
    }
  }
  return false;
}

bool writeStageHandover(const StageRun& run) {
  if (!handoverDue(run.program)) return true;
  // "$$i.$$$" goes last: it is the mark that the stage was cleared, so a failure before it
  // leaves no half hand-over that the launcher would take for a clear.
  const std::string& dir = run.arguments.directory;
  bool saved = true;
  std::string why;
  if (player1 != nullptr) saved = player1->saveState(dir + kPlayer1HandoverName, why);
  if (saved && player2 != nullptr) saved = player2->saveState(dir + kPlayer2HandoverName, why);
  if (!why.empty()) std::fprintf(stderr, "%s\n", why.c_str());
  if (saved)
    saved = pc::saveFileAtomically(dir + kGameHandoverName,
                                   encodeGameHandover(collectGameHandover(), run.program.handover.stageDigit)) == 0;
  if (!saved) {
    std::fprintf(stderr, "The hand-over files could not be written in %s\n", dir.empty() ? "." : dir.c_str());
    deleteHandoverFiles(dir, why);
  }
  return saved;
}

void shutDownStage(const StageRun& run) {
  restoreKeyboard();
  stopSound();
  const int status = writeStageHandover(run) ? 0 : 1;
  closeArchive();
  endProgram(status);
}
