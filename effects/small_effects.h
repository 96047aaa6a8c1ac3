// The short-lived objects that make hits and deaths look busy: wreckage that sinks toward the
// ground and can still damage enemies on its way, sparks and particles of a pixel or two, a
// fading puff, and shrapnel that flies in one of the 24 directions leaving puffs behind.
//
// Each is made through its `create`, which returns null when the object list had no slot (the
// object is then gone); do not keep the pointer, the effect deletes itself.
#pragma once
#include <cstdint>

#include "engine/game_object.h"
#include "engine/spawn.h"

struct DebrisChunk : GameObject {
  // One of four pieces at random, flying out at random; its height (the shadow offsets, 30 at
  // first) falls by 2 at each expiry of its timer. The first build's chunk is thrown clear
  // (never level or barely rising), bounces off the top edge and stays on at height 0; the
  // later build's flies out at −5 … 5 on both axes and lands in a ground burst.
  static DebrisChunk* create(int32_t x, int32_t y);
  void update() override;

  int32_t vx = 0;
  int32_t vy = 0;
  int32_t timer = 0;
  int32_t timerPeriod = 0;
  int32_t landed = 0;  // the later build's: 1 once the chunk has struck the ground

  PELK_SPAWNED_BY_FACTORY(DebrisChunk, int32_t atX, int32_t atY)
  // True when the chunk struck a target and is gone.
  bool struckTarget();
  void updateFirst();
  void updateLater();
  // One timer step; true when it expired with the chunk already at height 0.
  bool sink();
};

// A spark that zig-zags as it flies (the later build's flies straight and lives 20 to 39 frames
// from either constructor).
struct WobbleSpark : GameObject {
  // Rising 2 to 4 pixels a frame, for 10 to 19 frames.
  static WobbleSpark* create(int32_t x, int32_t y);
  // From (x, y − yOffset), falling 2 to 6 pixels a frame, for 20 to 39 frames.
  static WobbleSpark* createFalling(int32_t x, int32_t y, int32_t yOffset);
  void update() override;

  int32_t vx = 0;
  int32_t vy = 0;
  int32_t lifetime = 0;

  PELK_SPAWNED_BY_FACTORY(WobbleSpark, int32_t atX, int32_t atY)
  bool place(int32_t atX, int32_t atY, int32_t yOffset);
};

// Specks that fly straight until their time is up: the drift spark slowly, the particle faster.
struct DriftSpark : GameObject {
  static DriftSpark* create(int32_t x, int32_t y);
  void update() override;

  int32_t vx = 0;
  int32_t vy = 0;
  int32_t lifetime = 0;

  PELK_SPAWNED_BY_FACTORY(DriftSpark, int32_t atX, int32_t atY)
};

struct Particle : GameObject {
  static Particle* create(int32_t x, int32_t y);
  void update() override;

  int32_t vx = 0;
  int32_t vy = 0;
  int32_t lifetime = 0;

  PELK_SPAWNED_BY_FACTORY(Particle, int32_t atX, int32_t atY)
};

// A puff of smoke that stays where it was made and thins away in 16 frames.
struct TrailPuff : GameObject {
  static TrailPuff* create(int32_t x, int32_t y);
  void update() override;

  PELK_SPAWNED_BY_FACTORY(TrailPuff, int32_t atX, int32_t atY)
};

struct Shrapnel : GameObject {
  // Flying in `direction` (0-23), for 40 to 54 frames.
  static Shrapnel* create(int32_t x, int32_t y, int32_t direction);
  void update() override;

  int32_t vx = 0;
  int32_t vy = 0;
  int32_t lifetime = 0;

  PELK_SPAWNED_BY_FACTORY(Shrapnel, int32_t atX, int32_t atY, int32_t direction)
};
