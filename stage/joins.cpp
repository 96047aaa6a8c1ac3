/*
 * Lets players join or continue mid-stage and sets the ships' keys. joinPlayer tests the
 * configured controller through joinSignal, brings back a parked ship or builds a new one, refills
 * bombs and lives, spends a credit and restores the colours. takeControls blanks every ship's keys
 * and sets run.controlsTaken. joinPlayer reads that flag, so a ship brought back meanwhile stays
 * without keys.
 */
#include "stage/joins.h"

#include "engine/credits.h"
#include "engine/hud.h"
#include "engine/hud_art.h"
#include "engine/joystick.h"
#include "engine/keyboard.h"
#include "engine/mouse.h"
#include "engine/object_list.h"
#include "engine/palette.h"
#include "engine/stage_flow.h"
#include "player/player.h"

bool joinSignal(const StageRun& run, int p) {
  const auto& keys = run.config.keys[static_cast<size_t>(p - 1)];
  // The configuration's controller number is 0-based. Adding one gives 1 for keys, 2 for the mouse
  // and 3 for the joystick, the same value a new ship stores in its controller field.
  switch (run.config.controllers[static_cast<size_t>(p - 1)] + 1) {
    case 1:
      return takeKeyPress(keys[5]) != 0;
    case 2:
      return (mouse.events & 8) != 0;
    case 3:
      return joystickButtonB() != 0;
    default:
      return false;
  }
}

void bindConfiguredKeys(const StageRun& run, Player& ship) {
  const auto& k = run.config.keys[ship.playerNumber == 2 ? 1 : 0];
  ship.setKeys(k[0], k[1], k[2], k[3], k[4], k[5]);
}

void takeControls(StageRun& run) {
  run.controlsTaken = true;
  for (Player* ship : {player1, player2})
    if (ship != nullptr) ship->setKeys(0, 0, 0, 0, 0, 0);
}

void setLifeIcon(int p, int32_t look) {
  HudCounter& counter = p == 1 ? p1LifeCounter : p2LifeCounter;
  const AnimStep* icon = hudIcons.life[look == 1 ? 1 : 0];
  if (icon != nullptr) counter.setAnimation(icon);
}

void joinPlayer(StageRun& run, int p, bool signal) {
  Player*& ship = p == 1 ? player1 : player2;
  if (ship != nullptr || credits == 0) return;
  if (!signal && !joinSignal(run, p)) return;
  Player*& parked = p == 1 ? parkedPlayer1 : parkedPlayer2;
  Player* other = p == 1 ? player2 : player1;
  if (parked != nullptr) {
    ship = parked;
    parked = nullptr;
    objectList.addFrom(0, ship);
    // A ship parked while the controls were taken kept its six 0 codes: it gets its keys back,
    // unless the controls are still taken, when their hand-back binds them.
    if (!run.controlsTaken) bindConfiguredKeys(run, *ship);
  } else {
    // Look 1 only when the other ship is present with variant 0. Alone, or beside a ship of any
    // other variant, the new ship takes look 0.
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
  // Puts back the stage colours after the grey that greyCountdown lays on while no ship is in
  // play.
  palette.setColors(stagePalettes[0]);
}

void joinPlayers(StageRun& run) {
  joinPlayer(run, 1, false);
  joinPlayer(run, 2, false);
}
