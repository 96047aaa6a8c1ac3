// The six-point turret: a hatch set into the ground that opens, fires six aimed shots from six
// muzzles on alternate frames, closes and opens again, moving only as the ground scrolls. The
// bunker runs the same cycle but cannot be destroyed: knocked out, it smokes through a damaged
// sequence, immune, and starts over as new.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

struct SixPointTurret : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t fireTick = 0;   // frames spent in the open step, never reset
  int32_t shotIndex = 0;  // the next muzzle, 0-5

 protected:
  SixPointTurret() = default;
  // Used by spawn: registers and places the turret or bunker.
  bool place(int32_t atX, int32_t atY);
  template <class T, class... Args>
  friend T* spawn(Args&&... args);

 private:
  void fire();
};

struct SixPointBunker final : SixPointTurret {
  void hit(int32_t damage) override;

 private:
  SixPointBunker() = default;
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
};
