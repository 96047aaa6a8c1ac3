// The player's ship: one object a player, made by the stage main and kept in list slot 0 or 1
// for the whole stage. Once a frame it turns its controls into movement and fire, drops the
// bomb, and runs its own sequences: the wait and the protected phase after (re)appearing, the
// arrival of a shield, and the 30-frame death with its explosions, dropped item and lost life.
// Enemies, bullets and boss shots call hit(); the power-up items call the collect operations.
#pragma once
#include <cstdint>
#include <string>

#include "engine/game_object.h"
#include "player/bomb.h"
#include "player/laser_beam.h"
#include "player/launchers.h"
#include "player/ship_parts.h"

struct PlayerHandover;

struct Player : GameObject {
  // Lists itself from slot 0 and waits, blinking, below the screen. The stage mains make player
  // 1 as (1, 1, 0) and player 2 as (2, 2, 1).
  Player(int32_t number, int32_t type, int32_t look);

  void update() override;
  // Touched by something deadly: takes the shield, or starts the death unless protected.
  void hit();
  // Up, down, left, right, fire, bomb. Code 0 is no key: the ship reads it as never held.
  void setKeys(int32_t up, int32_t down, int32_t left, int32_t right, int32_t fire, int32_t bomb);

  void collectWeaponA();
  void collectWeaponB();
  void collectMissile();
  void collectHoming();
  void collectShield();

  // The weapon state into the hand-over file at `path`, saved whole or not at all. False, with
  // the reason in `error`, when it could not be saved; an older file there is kept.
  [[nodiscard]] bool saveState(const std::string& path, std::string& error) const;
  // The weapon state from the hand-over file at `path`, each value held to what the game
  // writes. A missing or short file leaves the new ship's values for what it lacks, with a
  // warning on stderr; false then.
  bool loadState(const std::string& path);

  Bomb bomb;
  ArcMissileLauncher arcMissileLauncher;
  HomingMissileLauncher homingMissileLauncher;
  HomingLaserLauncher homingLaserLauncher;
  LaserBeam laserBeam;
  ExhaustFlame exhaustFlame;

  int32_t maxSpeed = 4;
  int32_t movingX = 0;
  int32_t movingY = 0;
  int32_t vx = 0;
  int32_t vy = 0;
  int32_t respawnTimer = 120;
  int32_t fireCounter = 0;
  int32_t deathTimer = 0;
  int32_t keys[6] = {};  // up, down, left, right, fire, bomb; none until bound
  int32_t playerNumber;
  int32_t shipType;
  int32_t shieldState = 0;
  int32_t shotLevel;
  int32_t spreadLevel = 0;
  int32_t mainWeapon = 0;  // 0 shots, 1 laser
  int32_t sideWeapon = 2;  // 0 arc missiles, 1 homing missiles, 2 none
  int32_t variant;         // which set of ship images
  int32_t controller = 1;  // 2 mouse, 3 joystick, anything else the keyboard

 private:
  int32_t respawnX() const;
  PlayerHandover handover() const;
  void dyingFrame();
  void readControls();
  void move();
  void fireMainWeapon();
  void loseLife();
  bool takingItems() const { return deathTimer == 0 && respawnTimer <= 90; }
};

// The window a ship is held to sideways, which follows the camera: its left x now, and its width.
int32_t shipWindowLeft();
constexpr int32_t kShipWindowWidth = 224;

// Null while that player is not in the game.
extern Player* player1;
extern Player* player2;
// The ship of a player whose last life is gone, kept for a continue.
extern Player* parkedPlayer1;
extern Player* parkedPlayer2;
// While set (the stage is being cleared) no ship can be killed.
extern int32_t playersInvulnerable;
