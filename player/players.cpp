// The program-wide ship pointers, in a file of their own: the HUD and the stage flow look at
// them without needing the ships' code and frames.
#include "engine/compose_frame.h"
#include "player/player.h"
#include "player/player_tail.h"

Player* player1 = nullptr;
Player* player2 = nullptr;
Player* parkedPlayer1 = nullptr;
Player* parkedPlayer2 = nullptr;
int32_t playersInvulnerable = 0;

bool playerPresent(int player) { return (player == 0 ? player1 : player2) != nullptr; }

const FrameTail kPlayersWindowTail = {runObjectList, cameraEdge, presentWindow, playerPresent};
const FrameTail kPlayersLayersTail = {runObjectList, halfWindowEdge, presentLayers, playerPresent};
