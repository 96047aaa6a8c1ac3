// The parts the hover boss carries. Each is a target of its own that shots can strike where it
// sticks out of the hull, but lives inside the hull, which moves it, routes hits to it and takes
// it apart. A part's hit points are its state: above 0 alive, 0 destroyed (taken apart in the
// boss's next update), −1 taken apart (unlisted, ignoring hits).
#pragma once
#include <cstdint>

#include "engine/target.h"

// The iris in the middle of the hull: opened by the boss, it fires ten aimed shots while open.
struct HoverBossCore : Target {
  HoverBossCore();
  void update() override;
  // Only while 0 or more; never below 0.
  void hit(int32_t damage) override;

  int32_t openFrames = 0;
};

// A long cannon on a flank: on request, a column of four parallel shots at its ship.
struct HoverBossCannon : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t fireRequest = 0;
  int32_t flash = 0;

 protected:
  // side −1: on the left flank, aiming at player 1 first; +1 on the right, at player 2 first.
  explicit HoverBossCannon(int32_t side);

 private:
  int32_t side_;
};

struct HoverBossLeftCannon : HoverBossCannon {
  HoverBossLeftCannon() : HoverBossCannon(-1) {}
};

struct HoverBossRightCannon : HoverBossCannon {
  HoverBossRightCannon() : HoverBossCannon(1) {}
};

// A pod: on its trigger, a burst of six shots straight down, 5 frames apart.
struct HoverBossPod : Target {
  HoverBossPod();
  void update() override;
  void hit(int32_t damage) override;

  int32_t burstCount = 0;  // 0 idle; counts the burst's frames from 1
  int32_t flash = 0;
};

// A fin at the bow: decoration, shivering while the ground scrolls.
struct HoverBossFin : GameObject {
  HoverBossFin();
};

// Where a pod's six burst shots leave it, in firing order.
struct BurstOffset {
  int32_t dx, dy;
};
inline constexpr BurstOffset podBurstOffsets[6] = {{0, 0}, {-7, 7}, {7, 7}, {-7, 14}, {7, 14}, {0, 21}};

// Takes a destroyed part apart: four debris bursts and a blast where it is, out of the table and
// the list, its hit points −1.
void destroyBossPart(Target& part);
