#include "player/player.h"

Player* player1 = nullptr;
Player* player2 = nullptr;

void Player::hit() { ++touches; }

// A ship that is dying, or has only just come back, takes nothing from an item.
void Player::collect(Collected kind) {
  if (deathTimer != 0 || respawnTimer > 90) return;
  ++collected[kind];
}

void Player::collectWeaponA() { collect(kWeaponA); }
void Player::collectWeaponB() { collect(kWeaponB); }
void Player::collectMissile() { collect(kMissile); }
void Player::collectHoming() { collect(kHoming); }
void Player::collectShield() { collect(kShield); }
