// The stage-clear tally's twelve objects, built before main: for each player a small-medal
// icon, a big-medal icon and two digits for each count; objects 0-5 serve player 1, 6-11
// player 2.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

extern GameObject tallyObjects[12];

// Icons animated, digits frozen on '0', all placed and listed. `player` is 0 or 1.
void prepareTally(int player);
// The six objects at their places relative to cameraX.
void placeTally(int player);
// The counts printed with "%02d": the first two characters choose the digit frames.
void showTallyCounts(int player, int32_t small, int32_t big);
void removeTally(int player);
// One medal of each kind counted out of medalCounts (engine/stage_flow.h) into the player's
// score, 2000 for a small one and 10000 for a big one, and the counts shown anew.
void countTallyMedals(int player);
