// The six explosions, from the great blast of a destroyed enemy (A) down to the flash of a
// bullet hit (F). Each plays its animation once while drifting, then removes itself; A to D
// bang as they appear. One class does the work; the six designed names choose its look.
//
// `create` returns null when the explosion is not shown: made outside x −20 … 340, y −50 … 220
// (then it is not heard either), or no list slot from 50 was free. The later build lists an
// explosion wherever it is made (one made outside that area goes in its first update) and plays
// D's own quicker blast. Do not keep the pointer.
#pragma once
#include <cstdint>

#include "engine/game_object.h"
#include "engine/spawn.h"

// When an explosion starts to flicker.
enum class ExplosionBlink {
  never,
  fromCreation,        // the whole blast
  everyFrameOfStep7,   // switched on anew on each frame of step 7: the phase is drawn each time
  secondFrameOfStep6,  // switched on once, on the second frame of step 6
};

// The look and the timing of one kind of explosion.
struct ExplosionKind {
  const AnimStep* const* animation;       // its place in effectArt
  const AnimStep* const* laterAnimation;  // the later build's, where it has one of its own
  int32_t endStep;                        // reached after the last shown frame; the explosion goes before it is drawn
  ExplosionBlink blink;
  bool bangs;  // sound 16 on voice 5 when it appears
  // Whether it stands above the ground (A-D) and may keep its shadow flag where the profile lets
  // airborne things cast shadows; the burning fragments and the flash (E, F) never do.
  bool airborne;
};

struct Explosion : GameObject {
  void update() override;

  int32_t vx = 0;
  int32_t vy = 0;

 protected:
  explicit Explosion(const ExplosionKind& kind) : kind_(kind) {}

 public:
  // Used by spawn: lists and places the explosion; `shadowOff` clears its shadow flag whatever
  // the profile lets it keep.
  bool place(int32_t atX, int32_t atY, int32_t moveX, int32_t moveY, bool shadowOff = false);

 private:
  const ExplosionKind& kind_;
};

// The great blast of a destroyed enemy, flickering from the start: 22 frames.
struct ExplosionA final : Explosion {
  static ExplosionA* create(int32_t x, int32_t y, int32_t vx, int32_t vy);

 private:
  ExplosionA();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
};

// A fireball that flickers while it thins to smoke: 24 frames.
struct ExplosionB final : Explosion {
  static ExplosionB* create(int32_t x, int32_t y, int32_t vx, int32_t vy);

 private:
  ExplosionB();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
};

// A burst with a shock ring: 25 frames, flickering from the middle of its sixth step.
struct ExplosionC final : Explosion {
  static ExplosionC* create(int32_t x, int32_t y, int32_t vx, int32_t vy, bool shadowOff = false);

 private:
  ExplosionC();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
};

// A small, quick blast: 21 frames (the later build's: 20).
struct ExplosionD final : Explosion {
  static ExplosionD* create(int32_t x, int32_t y, int32_t vx, int32_t vy);

 private:
  ExplosionD();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
};

// Burning fragments, silent: 8 frames.
struct ExplosionE final : Explosion {
  static ExplosionE* create(int32_t x, int32_t y, int32_t vx, int32_t vy);

 private:
  ExplosionE();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
};

// The flash of a bullet hit, above the position, silent: 8 frames.
struct ExplosionF final : Explosion {
  static ExplosionF* create(int32_t x, int32_t y, int32_t vx, int32_t vy);

 private:
  ExplosionF();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
};
