// The bonus carrier that a destroyed Carrier releases: a small target on the medals' curve that
// every hit pulls back to the top, so steady fire keeps it afloat. Every 30 hits it throws a
// power-up; after 150 it bursts into sparks and leaves an extra life. Touching it instead gives
// 5000 points and never hurts the ship.
//
// `create` returns null when the target table or the object list had no slot. Do not keep the
// pointer.
#pragma once
#include <cstdint>

#include "effects/medals.h"
#include "engine/spawn.h"
#include "engine/target.h"

struct BonusCarrier final : Target {
  static BonusCarrier* create(int32_t x, int32_t y);
  void update() override;
  // The damage does not matter: every hit counts as one.
  void hit(int32_t damage) override;

  int32_t phase = kSineFallStart;

  PELK_SPAWNED_BY_FACTORY(BonusCarrier, int32_t atX, int32_t atY)
  void leave();
};

// The carrier's end: a ring of light that throws two sparks a frame for 12 frames.
struct CarrierBurst final : GameObject {
  static CarrierBurst* create(int32_t x, int32_t y);
  void update() override;

  PELK_SPAWNED_BY_FACTORY(CarrierBurst, int32_t atX, int32_t atY)
};

struct CarrierSpark final : GameObject {
  static CarrierSpark* create(int32_t x, int32_t y, int32_t vx, int32_t vy);
  void update() override;

  int32_t vx = 0;
  int32_t vy = 0;

  PELK_SPAWNED_BY_FACTORY(CarrierSpark, int32_t atX, int32_t atY, int32_t moveX, int32_t moveY)
};
