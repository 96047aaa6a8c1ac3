// The stage-2 main loop: phases by scroll progress, the spawner, the stars, the boss, pacing,
// the game-over countdown, the pause, joining and continuing, and the colour cycling.
#include "engine/joystick.h"
#include "engine/keyboard.h"
#include "engine/mouse.h"
#include "engine/object_list.h"
#include "engine/palette.h"
#include "engine/pause.h"
#include "engine/hud.h"
#include "engine/credits.h"
#include "engine/stage_flow.h"
#include "engine/stage_script.h"
#include "engine/tile_map.h"
#include "pc/scan_codes.h"
#include "pc/soundkit.h"
#include "player/player.h"
#include "sortie2/boss_core.h"
#include "sortie2/stage2.h"
#include "sortie2/warp.h"

void setLifeIcon(int p, int32_t look);

namespace {

constexpr int32_t kMusicRestartTicks = 32480;
constexpr int32_t kPauseMusicRestartTicks = 47040;

const Config* pausedConfig = nullptr;
void keepMusicWhilePaused() { keepDigitisedMusic(*pausedConfig, kPauseMusicRestartTicks); }

void phaseStep(Stage2Run& run) {
  if (stageProgress <= 350) {
    tileMap.scrollFrame();
  } else if (stageProgress < 7400) {
    warpStep(run);
  } else if (stageProgress < 8000) {
    slowDownStep(run);
  } else {
    if (run.handBackPending != 0) handBack(run);
    // Latched on the first frame at or past the mark, so no speed can step over it.
    if (run.starSwitchDone == 0 && stageProgress >= kStarSwitchProgress) {
      starsOnlyOverColour29();
      run.starSwitchDone = 1;
    }
    if (stageProgress > kStarSwitchProgress)
      tileMap.scrollFrameHalf();
    else
      tileMap.scrollFrame();
  }
}

bool joinSignal(const Stage2Run& run, int p) {
  const auto& keys = run.config.keys[static_cast<size_t>(p - 1)];
  switch (run.config.controllers[static_cast<size_t>(p - 1)] + 1) {
    case 1: return takeKeyPress(keys[5]) != 0;
    case 2: return (mouse.events & 8) != 0;
    case 3: return joystickButtonB() != 0;
    default: return false;
  }
}

}  // namespace

void bindConfiguredKeys(const Stage2Run& run, Player& ship) {
  const auto& k = run.config.keys[ship.playerNumber == 2 ? 1 : 0];
  ship.setKeys(k[0], k[1], k[2], k[3], k[4], k[5]);
}

void takeControls() {
  for (Player* ship : {player1, player2})
    if (ship != nullptr) ship->setKeys(0, 0, 0, 0, 0, 0);
}

void joinPlayer(Stage2Run& run, int p, bool signal) {
  Player*& ship = p == 1 ? player1 : player2;
  if (ship != nullptr || credits == 0) return;
  if (!signal && !joinSignal(run, p)) return;
  Player*& parked = p == 1 ? parkedPlayer1 : parkedPlayer2;
  Player* other = p == 1 ? player2 : player1;
  if (parked != nullptr) {
    ship = parked;
    parked = nullptr;
    objectList.addFrom(0, ship);
    // A ship parked during the warp kept its six 0 codes: it gets its keys back, unless the
    // controls are taken at this moment, when the hand-back binds them.
    if (run.handBackPending == 0 && stageProgress >= 8000) bindConfiguredKeys(run, *ship);
  } else {
    const int32_t look = other != nullptr && other->variant == 0 ? 1 : 0;
    ship = new Player(p, p, look);
    setLifeIcon(p, look);
    ship->controller = run.config.controllers[static_cast<size_t>(p - 1)] + 1;
    bindConfiguredKeys(run, *ship);
  }
  (p == 1 ? p1BombCounter : p2BombCounter).setCount(2);
  (p == 1 ? p1LifeCounter : p2LifeCounter).setCount(4);
  --credits;
  run.gameOverCountdown = 200;
  palette.setColors(stagePalettes[0]);
}

bool runMainLoop(Stage2Run& run) {
  palette.getColors(run.shownColours);
  for (int16_t i = 1; i < 256; ++i) {
    const uint8_t* c = run.shownColours + i * 3;
    palette.setTargetColor(i, static_cast<uint8_t>(c[0] / 3 + 40), static_cast<uint8_t>(c[1] / 3 + 40),
                           static_cast<uint8_t>(c[2] / 3 + 40));
  }
  run.warpSpeed = 0;
  run.handBackPending = 0;
  run.bossSpawned = 0;
  musicStartTick = tickCount;
  takeControls();
  run.gameOverCountdown = 200;

  for (;;) {
    if (keyDown[scan::kEsc] != 0 || run.gameOverCountdown == 0) return false;
    const int32_t start = tickCount;
    phaseStep(run);
    stageScript.spawnDue();
    starFieldStep();
    bossStep(stageProgress, kBossProgress, run.bossSpawned);
    keepDigitisedMusic(run.config, kMusicRestartTicks);
    if (stageCleared != 0) return true;
    waitFramePeriod(start, run.framePeriod);
    if (player1 == nullptr && player2 == nullptr) {
      --run.gameOverCountdown;
      palette.greyColors();
    }
    if (takeKeyPress(scan::kP) != 0) {
      pausedConfig = &run.config;
      pauseGame(kSoundPause, keepMusicWhilePaused);
    }
    joinPlayer(run, 1, false);
    joinPlayer(run, 2, false);
    palette.rotateRangeLeft(228, 4);
    palette.rotateRangeLeft(232, 4);
    palette.rotateRangeLeft(236, 4);
  }
}
