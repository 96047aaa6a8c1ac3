// The ground turret: a base that rides the ground with a gun head on top. The head turns one
// step at a time toward its player and fires along the way it points once it has held still
// for a while. Shot hard, the turret loses its head first; destroyed, it leaves a crater in
// the ground.
#pragma once
#include <cstdint>

#include "enemies/enemy_art.h"
#include "engine/direction.h"
#include "engine/spawn.h"
#include "engine/target.h"

// Listed by its turret, never a target: shots pass over it and hit the base.
struct TurretHead : GameObject {
  // Turns and fires where the turret aims; stands still otherwise.
  void update() override;

  int32_t direction = 6;
  int32_t frameCounter = 0;
  int32_t shotCounter = 0;
  int32_t targetPlayer = 0;  // 0 player 1, 1 player 2
};

// The standing build (the title's) lists its head with the ground targets, turns it never and
// runs the look's own table; the aiming build has one look.
struct GroundTurret : Target {
  void update() override;
  void hit(int32_t damage) override;

  TurretHead head;
  int32_t headAlive = 0;
  int32_t look = 0;  // 0-3: which of its program's tables it rides the ground by

  PELK_SPAWNED_BY_FACTORY(GroundTurret, int32_t atX, int32_t atY, int32_t turretLook = 0)
  bool standing() const;
  void die();
};
