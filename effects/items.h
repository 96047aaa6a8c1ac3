// The power-up items that destroyed enemies, the bonus carrier and a dying ship leave behind.
// An item drifts diagonally, bounces inside the 320 × 200 playfield, blinks through its last
// 100 frames and is gone after 300, unless a ship touches it first: player 1 before player 2,
// and the ship gets the item at once, whatever it then makes of it.
//
// `create` returns null when the object list had no slot. Do not keep the pointer.
#pragma once
#include <cstdint>

#include "engine/game_object.h"
#include "engine/hud.h"
#include "engine/spawn.h"
#include "player/player.h"

struct PowerUpLook {
  int32_t speed;      // pixels a frame on both axes
  int32_t firstSlot;  // 2: over the enemies; 350: under them
  bool driftsFirst;   // moves and bounces before counting its lifetime
};

struct PowerUp : GameObject {
  void update() override;

  int32_t vx = 0;
  int32_t vy = 0;
  int32_t lifetime = 0;

  // Used by spawn: lists and places the item.
  bool place(int32_t atX, int32_t atY);

 protected:
  explicit PowerUp(const PowerUpLook& look) : look_(look) {}
  // The animation the item starts with.
  virtual const AnimStep* firstAnimation() = 0;
  // Once a frame after the lifetime is counted, while the item lives.
  virtual void age() {}
  // The item's sounds and what it gives the ship that touched it; `bombs` and `lives` are that
  // player's counters.
  virtual void giveTo(Player& ship, HudCounter& bombs, HudCounter& lives) = 0;

 private:
  void drift();
  // True when a ship took the item (it is then gone).
  bool pickedUp();

  const PowerUpLook& look_;
};

// Offers two weapons in turn, 100 frames each: A, then B, then A again (or B, A, B).
struct WeaponItem final : PowerUp {
  static WeaponItem* create(int32_t x, int32_t y);
  int32_t phase = 0;  // 1: offer A; 0: offer B

 private:
  WeaponItem();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
  const AnimStep* firstAnimation() override;
  void age() override;
  void giveTo(Player& ship, HudCounter& bombs, HudCounter& lives) override;
};

// One more bomb. The count has no upper limit here: it travels in the hand-over file.
struct BombItem final : PowerUp {
  static BombItem* create(int32_t x, int32_t y);

 private:
  BombItem();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
  const AnimStep* firstAnimation() override;
  void giveTo(Player& ship, HudCounter& bombs, HudCounter& lives) override;
};

// One more life, with three sounds at once.
struct ExtraLifeItem final : PowerUp {
  static ExtraLifeItem* create(int32_t x, int32_t y);

 private:
  ExtraLifeItem();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
  const AnimStep* firstAnimation() override;
  void giveTo(Player& ship, HudCounter& bombs, HudCounter& lives) override;
};

struct MissileItem final : PowerUp {
  static MissileItem* create(int32_t x, int32_t y);

 private:
  MissileItem();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
  const AnimStep* firstAnimation() override;
  void giveTo(Player& ship, HudCounter& bombs, HudCounter& lives) override;
};

struct HomingItem final : PowerUp {
  static HomingItem* create(int32_t x, int32_t y);

 private:
  HomingItem();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
  const AnimStep* firstAnimation() override;
  void giveTo(Player& ship, HudCounter& bombs, HudCounter& lives) override;
};

// Drawn under the enemies, unlike the other items.
struct ShieldItem final : PowerUp {
  static ShieldItem* create(int32_t x, int32_t y);

 private:
  ShieldItem();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
  const AnimStep* firstAnimation() override;
  void giveTo(Player& ship, HudCounter& bombs, HudCounter& lives) override;
};

// The power-ups an enemy or the carrier may throw, in the order of the carrier's choice.
enum class PowerUpKind { weapon, missile, homing, bomb, shield, extraLife };

// The item of that kind at (x, y); null when it could not be listed.
PowerUp* createPowerUp(PowerUpKind kind, int32_t x, int32_t y);
