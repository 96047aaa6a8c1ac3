// Stage 5's boss: a hover carrier that sinks into view over the landing field and hovers there,
// firing from its pods, its two cannons and its core. Shots on the hull go to its pods first,
// then to the core while a cannon lives; only then does the hull itself take damage. Destroyed,
// it leaves craters in the ground and clears the stage.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"
#include "sortie5/hover_boss_parts.h"

class HoverBoss : public Target {
 public:
  void update() override;
  // May delete the boss with its parts: callers return at once.
  void hit(int32_t damage) override;

  int32_t frameCount = 0;  // frames since it was made
  int32_t hoverStep = 0;   // this frame's move up or down
  int32_t flash = 0;       // 1 after a hit until the next update
  HoverBossCore core;
  HoverBossLeftCannon leftCannon;
  HoverBossRightCannon rightCannon;
  // 0 upper left, 1 upper right, 2 lower left, 3 lower right.
  HoverBossPod pods[4];
  HoverBossFin leftFin;
  HoverBossFin rightFin;

  // Blows up where it stands with whatever parts are left, stamps its craters, clears the stage
  // and deletes itself. The caller returns at once.
  void die();

  // Placed at (168, −53) in the target table's slot 0 and the object list from slot 250; null,
  // having touched nothing, when either is full there, and the main tries again next frame.
  // A part that finds no room plays on unlisted: moved, routed to and taken apart.
  PELK_SPAWNED_BY_FACTORY(HoverBoss)

  void placeParts();
  void moveAll(int32_t dx, int32_t dy);
  void triggerPods();
  void triggerCannons();
  void openCore();
  void takeApartDestroyed();
  Target* routeHit();
};
