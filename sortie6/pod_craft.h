// The pod craft: a gunship that flies a rectangle through the view with a gun pod slung either
// side. Every 70 frames each pod fires a burst of three and the body two shots. Every hit on the
// body hits both pods too, so the pods, with a quarter of its strength, go first.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

// What makes a pod the left or the right one.
struct PodSide {
  int32_t shotX[3];  // the burst's three shots, from the pod's position
  int32_t burstX;    // where it breaks up
  int32_t bursts;
  const Frame* look;
  const Frame* hitLook;
};

// A pod: always at its craft's position, its frame offset to its side. Listed and removed by its
// craft or by itself, never deleted apart from the craft.
struct PodCraftPod : Target {
  void update() override;
  void hit(int32_t damage) override;
  // Starts a burst.
  void activate() { fireStep = 1; }
  // As its craft is made: 50 hit points, its still look, waiting at (128, y) until placed.
  void ready(int32_t atY);

  int32_t flashFrames = 0;
  int32_t fireStep = 0;  // 0 idle, 1-7 the burst

 protected:
  explicit PodCraftPod(const PodSide& side) : side_(side) {}

 private:
  const PodSide& side_;
};

struct PodCraftLeftPod final : PodCraftPod {
  PodCraftLeftPod();
};

struct PodCraftRightPod final : PodCraftPod {
  PodCraftRightPod();
};

struct PodCraft : Target {
  void update() override;
  void hit(int32_t damage) override;

  PodCraftLeftPod leftPod;
  PodCraftRightPod rightPod;
  int32_t cycleFrames = 0;
  int32_t flashFrames = 0;

  PELK_SPAWNED_BY_FACTORY(PodCraft, int32_t atX, int32_t atY)
  // The pods out of the table and the list, then the body, and deleted.
  void leave();
};
