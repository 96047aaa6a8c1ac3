// Stage 2's droppers: the pod launcher, which stops, opens and lets two pods shoot out sideways
// across the view, and the mine layer, which waits under the water, surfaces, climbs, sows its
// mines and dives away.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

struct PodLauncher : Target {
  void update() override;
  void hit(int32_t damage) override;
  int32_t released = 0;
  int32_t stopHeight = 0;
  PELK_SPAWNED_BY_FACTORY(PodLauncher, int32_t atX, int32_t atY)
};

// Shoots sideways across the whole view: side 0 to the left, 1 to the right.
struct Pod : Target {
  void update() override;
  void hit(int32_t damage) override;
  PELK_SPAWNED_BY_FACTORY(Pod, int32_t atX, int32_t atY, int32_t side)
};

struct MineLayer : Target {
  void update() override;
  void hit(int32_t damage) override;
  int32_t flashCounter = 0;
  // Whether it holds a target-table slot: only once it has surfaced, and only if one was free.
  bool registered = false;
  PELK_SPAWNED_BY_FACTORY(MineLayer, int32_t atX, int32_t atY)
  bool surface();
  void leave();
};

struct Mine : Target {
  void update() override;
  void hit(int32_t damage) override;
  PELK_SPAWNED_BY_FACTORY(Mine, int32_t atX, int32_t atY)
};
