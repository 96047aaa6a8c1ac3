// The bosses' orb shots: each flies straight out from a fixed point at 8 pixels a frame, in its
// own direction, shrinking and swelling as it goes. The players' shots can destroy an orb with a
// single hit; an orb that touches a ship hits it and is gone.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

struct BossOrb : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t originX = 0;
  int32_t originY = 0;
  int32_t angle = 0;  // 0 straight down, 90 right, 180 up, 270 left
  int32_t radius = 0;

 protected:
  BossOrb() = default;
  // Registered (table and list from 200), then moved to the first free list slot from 2 so it
  // is drawn over everything else, at its origin with `look`. False, having listed nothing,
  // when the table or the list is full.
  bool placeWithLook(int32_t atX, int32_t atY, int32_t orbAngle, const AnimStep* look);

 private:
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
  bool place(int32_t atX, int32_t atY, int32_t orbAngle);
};

// The final boss's side pods throw these: a BossOrb in every way but its look.
struct RingOrb final : BossOrb {
 private:
  RingOrb() = default;
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
  bool place(int32_t atX, int32_t atY, int32_t orbAngle);
};
