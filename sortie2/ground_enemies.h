// Stage 2's ground: the drifting scenery, the buildings and installations that ride the
// terrain, and the vehicles that wait and then rush down the view. (The ground turret is shared
// with the later stages: enemies/ground_turret.h.)
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

// Gulls over the land: they only pass by; nothing hits them and they hit nothing.
struct Scenery : GameObject {
  void update() override;
  PELK_SPAWNED_BY_FACTORY(Scenery, int32_t atX, int32_t atY)
};

// The structures' variants are 2 … 27 (script types 13 … 38).
constexpr int32_t kFirstStructureVariant = 2;
constexpr int32_t kLastStructureVariant = 27;
// The still frame of a variant; null outside 2 … 27.
const Frame* structureFrame(int32_t variant);

// A building or installation fixed to the ground. Lower variants lie in lower list slots, so
// they are drawn over higher ones.
struct GroundStructure : Target {
  void update() override;
  void hit(int32_t damage) override;
  int32_t variant = 0;
  PELK_SPAWNED_BY_FACTORY(GroundStructure, int32_t atX, int32_t atY, int32_t kind)
};

// Waits at its spot on the ground, rolls out and rushes down the view.
struct GroundVehicle : Target {
  void update() override;
  void hit(int32_t damage) override;
  PELK_SPAWNED_BY_FACTORY(GroundVehicle, int32_t atX, int32_t atY)
};
