// The ships' direct fire: the vulcan bursts, the straight shots beside the homing lasers, the
// fan of angled shots, the aimed shot, and the small burst a missile leaves where it hits. Each
// is made with spawn<>() (null when no slot from 100 is free), flies by itself and deletes
// itself when it leaves the area or hits. Every hit gives its owner (player 1 or 2) 100 points.
#pragma once
#include <cstdint>

#include "engine/game_object.h"
#include "engine/spawn.h"

// 100 points to player `owner`'s score (player 1 for anything but 2).
void scoreHit(int32_t owner);

// What every shot does after it moved: leave the area, or hit the first target touching it.
// True when the shot is gone.
bool shotLeftOrHit(GameObject& shot, int32_t damage, int32_t owner, bool lowerBound);

struct VulcanShot : GameObject {
  void update() override;

  int32_t drift = 0;
  int32_t damage = 0;
  int32_t owner = 0;

 private:
  VulcanShot() = default;
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
  // Level 0-4: its look, its damage 10 × level + 10 and a drift of −level … level.
  bool place(int32_t atX, int32_t atY, int32_t level, int32_t shotOwner);
};

struct StraightShot : GameObject {
  void update() override;

  int32_t damage = 0;
  int32_t owner = 0;

  PELK_SPAWNED_BY_FACTORY(StraightShot, int32_t atX, int32_t atY, int32_t shotDamage, int32_t shotOwner)
};

struct AngledShot : GameObject {
  void update() override;

  int32_t damage = 0;
  int32_t vx = 0;
  int32_t vy = 0;
  int32_t owner = 0;

 private:
  AngledShot() = default;
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
  // Direction 0-23 of the 24-direction rule, at three times its step across and four up.
  bool place(int32_t atX, int32_t atY, int32_t direction, int32_t shotDamage, int32_t shotOwner);
};

struct AimedShot : GameObject {
  void update() override;

  int32_t vx = 0;
  int32_t vy = 0;
  int32_t damage = 0;
  int32_t owner = 0;

  PELK_SPAWNED_BY_FACTORY(AimedShot, int32_t atX, int32_t atY, int32_t shotOwner)
};

struct HitBurst : GameObject {
  void update() override;

  int32_t vx = 0;
  int32_t vy = 0;

  PELK_SPAWNED_BY_FACTORY(HitBurst, int32_t atX, int32_t atY, int32_t moveX, int32_t moveY)
};
