// The gunner: an armoured pod that drops down the view and, while high enough, now and then
// stops to fire a heavy shell straight down. A hit knocks it back out of its attack.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

// The gunner's animations, from the art of the program that links it.
struct GunnerArt {
  const AnimStep* idle;    // two steps, 3 pixels down a frame
  const AnimStep* attack;  // nine steps; step 5 fires, step 8 ends it
  const AnimStep* hurt;    // step 0 for 2 frames, then step 1
  const AnimStep* shell;   // the shell: 4 pixels down a frame
};
extern const GunnerArt gunnerArt;

struct Gunner : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t hitFlag = 0;

 private:
  Gunner() = default;
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
  bool place(int32_t atX, int32_t atY);
};
