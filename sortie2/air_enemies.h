// Stage 2's air enemies: the divers that cross the view, the surging diver that drops beams,
// the carrier that hovers and launches fighters, and the fighters themselves. (The gunner is
// shared with stage 5: enemies/gunner.h.)
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

// Each is made through spawn<T>(x, y) and is null when the target table or the list is full.

// Dives 4 pixels a frame, drifting toward the middle from either third of the playfield.
struct Diver : Target {
  void update() override;
  void hit(int32_t damage) override;
  int32_t sidewaysStep = 0;
  PELK_SPAWNED_BY_FACTORY(Diver, int32_t atX, int32_t atY)
};

// Dives 3 pixels a frame toward the side of the view's centre it was not born on.
struct CenteringDiver : Target {
  void update() override;
  void hit(int32_t damage) override;
  int32_t sidewaysStep = 0;
  PELK_SPAWNED_BY_FACTORY(CenteringDiver, int32_t atX, int32_t atY)
};

// Surges down in a 58-frame rhythm, dropping a beam once a cycle; its drift doubles each time.
struct SurgingDiver : Target {
  void update() override;
  void hit(int32_t damage) override;
  int32_t drift = 0;
  PELK_SPAWNED_BY_FACTORY(SurgingDiver, int32_t atX, int32_t atY)
};

// Descends, hovers launching fighters, descends again; shot down it sinks away as a wreck.
struct Carrier : Target {
  void update() override;
  void hit(int32_t damage) override;
  int32_t launching = 0;
  int32_t launchTimer = 0;
  int32_t age = 0;
  int32_t wrecked = 0;
  PELK_SPAWNED_BY_FACTORY(Carrier, int32_t atX, int32_t atY)
};

// Drops out of a carrier ever faster and, near full speed, veers to one side.
struct Fighter : Target {
  void update() override;
  void hit(int32_t damage) override;
  int32_t sidewaysSpeed = 0;
  PELK_SPAWNED_BY_FACTORY(Fighter, int32_t atX, int32_t atY)
};
