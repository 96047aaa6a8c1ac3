// The frame tail of the programs that fly ships: the window tail, with the HUD showing each
// player while that player's ship is in the game (player1 / player2 set).
#pragma once
#include "engine/frame_tail.h"

// Player 1 (0) or player 2 (1) has a ship in the game.
bool playerPresent(int player);

extern const FrameTail kPlayersWindowTail;

// The same for a two-layer playfield: the HUD from the half-camera window's edge, the upper layer
// composed over the finished view.
extern const FrameTail kPlayersLayersTail;
