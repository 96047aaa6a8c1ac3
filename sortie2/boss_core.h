// The stage-2 boss's core: it comes down into the view, weaves from side to side carrying its
// parts, and passes every hit on to them, guns first, then arms, turrets and cannons; only then
// does it take damage itself, and its death clears the stage.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

struct BossCore : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t descentCounter = 0;
  int32_t stepX = 0;
  int32_t stepY = 0;
  int32_t headingX = 1;
  int32_t headingY = 1;
  int32_t frameCounter = 0;

 private:
  BossCore() = default;
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
  // Listed from the high target slots with its parts around it; false, having built nothing,
  // when the core itself finds no table or list slot.
  bool place(int32_t atX, int32_t atY);
  // The part that takes a hit on the core: a random live one of the first group that has any.
  bool routeHit(int32_t damage);
};

// The main loop's boss step: from `bossProgress` on, a core at (160, −40) until one is made.
// A full table or list only delays it to a later frame.
void bossStep(int32_t progress, int32_t bossProgress, int32_t& bossSpawned);
