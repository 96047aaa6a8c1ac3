// Players joining and continuing while credits remain, and the ships' keys.
#pragma once
#include <cstdint>

#include "stage/stage_run.h"

struct Player;

// Whether player p (1 or 2) asks to join this frame, by the controller the configuration gives
// it: the bomb key, the mouse's right button, or the joystick's button B.
bool joinSignal(const StageRun& run, int p);
// A player joining or continuing, p 1 or 2, when its ship is absent and a credit is left: the
// parked ship again, or a new one whose look differs from the other ship's; bombs 2, lives 4,
// one credit spent, the game-over countdown armed again and the stage colours back. `signal`
// skips the controller's test (the tally's automatic continue).
void joinPlayer(StageRun& run, int p, bool signal);
// Player 1, then player 2.
void joinPlayers(StageRun& run);

// The ship's keys from the configuration.
void bindConfiguredKeys(const StageRun& run, Player& ship);
// Six 0 codes for each present ship: the players lose control until the program gives it back.
void takeControls(StageRun& run);

// Player p's life counter shows the icon of ship look `look`.
void setLifeIcon(int p, int32_t look);
