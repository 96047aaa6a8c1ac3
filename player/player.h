// The player's ship. This first form holds what the stage flow and the objects that look for
// the ships use: the two ship pointers, the call that says a ship was touched, the ship's
// hand-over state, its keys and its controller, and plain eight-way flight on the keys.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/game_object.h"

struct Player : GameObject {
  // A bare ship for tests of the objects that look for ships; not listed.
  Player() = default;
  // The stage's ship: lists itself from slot 0, blinks, and waits parked below the screen.
  Player(int32_t playerNumber, int32_t shipTypeValue, int32_t variantValue);

  void update() override;
  // The ship was touched by something deadly. For now it only counts the touches.
  void hit();
  void setKeys(uint8_t up, uint8_t down, uint8_t left, uint8_t right, uint8_t fire, uint8_t bomb);

  // The ten words of the hand-over file. A missing or short file leaves the fields the file
  // could not give as they were, and says so on stderr: the game goes on with a new ship.
  void loadState(const std::string& path);
  // False when the file could not be written; the old file, if any, is kept.
  [[nodiscard]] bool saveState(const std::string& path) const;

  int32_t touches = 0;
  int32_t number = 0;
  // Up, down, left, right, fire, bomb; code 0 is "no key" and never reads a key table entry.
  std::array<uint8_t, 6> keys{};
  int32_t controller = 1;  // 1 keyboard, 2 mouse, 3 joystick
  // The hand-over fields, in file order.
  int32_t shipType = 0;
  int32_t shotLevel = 0;
  int32_t spreadLevel = 0;
  int32_t mainWeapon = 0;
  int32_t sideWeapon = 2;
  int32_t homingMissileLevel = 1;
  int32_t homingLaserLevel = 1;
  int32_t arcMissileLevel = 1;
  int32_t shieldState = 0;
  int32_t variant = 0;
};

// Null while that player is not in the game.
extern Player* player1;
extern Player* player2;
// The ship of a player whose last life is gone, kept for a continue.
extern Player* parkedPlayer1;
extern Player* parkedPlayer2;
// While set, no ship can be killed.
extern int32_t playersInvulnerable;
// The plain ship of each look, installed by the stage main from the frame sets it links (the
// engine's tools link this library, so it names no frame set itself). Null: the ship is not drawn.
extern const AnimStep* plainShipAnimations[2];
