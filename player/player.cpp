#include "player/player.h"

Player* player1 = nullptr;
Player* player2 = nullptr;

void Player::hit() { ++touches; }
