// Stage 5's boss: a hover carrier that sinks into view over the landing field. Until its parts
// are built it is the hull alone: it sinks, takes hits and, destroyed, clears the stage.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

class HoverBoss : public Target {
 public:
  void update() override;
  void hit(int32_t damage) override;

  int32_t frameCount = 0;  // frames since it was made
  int32_t flash = 0;       // 1 after a hit until the next update

  // Placed at (168, −53) in the target table's slot 0 and the object list from slot 250; null,
  // having touched nothing, when either is full there, and the main tries again next frame.
  PELK_SPAWNED_BY_FACTORY(HoverBoss)
};
