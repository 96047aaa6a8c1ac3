// The attract stage's small ground targets: shutters in the ground that open to show a gun and
// cannot be hurt while shut. Target A opens and shuts again every 67 frames; target B, the small
// target and the opening target open once and stay open. They ride the map down a pixel a frame
// and leave below the ground kinds' line; destroyed, they leave a crater in the ground and a
// medal.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

struct ShutterTarget : Target {
  void update() override;
  void hit(int32_t damage) override;

 protected:
  // Registered from the ground layer, its hit points, animation and position, no shadow; false,
  // touching nothing else, when the table or the list is full.
  bool settle(int32_t atX, int32_t atY, int32_t points, const AnimStep* table);
  // While shut every hit is ignored.
  virtual bool shut() const = 0;
  // The effects of its death at its position; the removal follows.
  virtual void leaveWreck() = 0;
  // The larger targets' death: debris bursts, a blast riding the ground, the crater, a medal.
  void burstIntoCrater(int32_t bursts, const Frame& crater);
};

struct GroundTargetA final : ShutterTarget {
  bool shut() const override { return step == 0; }
  void leaveWreck() override;

  PELK_SPAWNED_BY_FACTORY(GroundTargetA, int32_t atX, int32_t atY)
};

struct GroundTargetB final : ShutterTarget {
  bool shut() const override { return step == 0; }
  void leaveWreck() override;

  PELK_SPAWNED_BY_FACTORY(GroundTargetB, int32_t atX, int32_t atY)
};

struct OpeningGroundTarget final : ShutterTarget {
  void update() override;
  bool shut() const override { return opened == 0; }
  void leaveWreck() override;

  int32_t opened = 0;

  PELK_SPAWNED_BY_FACTORY(OpeningGroundTarget, int32_t atX, int32_t atY)
};

struct SmallGroundTarget final : ShutterTarget {
  bool shut() const override { return step < kOpenStep; }
  void leaveWreck() override;

  static constexpr int32_t kOpenStep = 7;

  PELK_SPAWNED_BY_FACTORY(SmallGroundTarget, int32_t atX, int32_t atY)
};
