// Stage 6's final boss: a body flanked by two armoured side pods that slide in from the sides
// and then attack in cycles, aimed shots and counter-turning streams of ring orbs, while the body
// chases a ship and fires its beam. Neither the body nor its pods hurt a ship by contact; the
// pods cannot be destroyed. Below 1000 hit points the body burns down and dies as the mid-boss
// does, and its death clears the stage.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

// A side pod; `Side` −1 is the left pod, 1 the right (the right mirrors the left). A shot that
// hits it is used up and does no harm: its hit points start at 0 and stay there.
template <int Side>
struct FinalBossPart : Target {
  enum State : int32_t { idle = 0, armed = 1, aimedFire = 2, ringFire = 3 };

  void update() override;
  // Subtracts, not below 0.
  void hit(int32_t damage) override;

  int32_t frameCount = 0;
  int32_t state = idle;
};
using FinalBossLeftPart = FinalBossPart<-1>;
using FinalBossRightPart = FinalBossPart<1>;

struct FinalBoss : Target {
  enum State : int32_t { entry = 0, partsAttack = 1, chase = 2, beam = 3, beamWhileChasing = 4 };

  void update() override;
  void hit(int32_t damage) override;

  int32_t frameCount = 0;
  int32_t flashFrames = 0;
  int32_t spread = 0;  // how far each pod stands from the body
  int32_t state = entry;
  // The pods live inside the boss: registered with it, and out of the table and the list before
  // the boss is deleted.
  FinalBossLeftPart leftPart;
  FinalBossRightPart rightPart;

  // Places itself at (160, −53), its pods 200 pixels to either side: the pods are registered
  // first, so they are drawn over the body. Made with all three or not at all (null), so the
  // stage can try again.
  PELK_SPAWNED_BY_FACTORY(FinalBoss)
  void armParts();
  // The body's sideways step toward the ship it chases; `limited` keeps it within x 100 … 220.
  void chaseStep(bool limited);
  // The beam states' opening of the pods, the beam at frame 100 and the closing after it.
  void beamStep(int32_t n);
};
