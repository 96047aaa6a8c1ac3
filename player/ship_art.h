// The frames the ships and their weapons draw with, gathered from the compiled sets: by look, by
// width and by direction, as the ships pick them. Fixed when the program is built.
#pragma once
#include <cstdint>

#include "formats/frame.h"

struct ShipArt {
  // By look 0 or 1.
  const AnimStep* plain[2] = {};
  const AnimStep* shielded[2] = {};
  const AnimStep* shieldArrival[2] = {};

  const AnimStep* exhaustFlame = nullptr;
  const AnimStep* respawnA = nullptr;
  const AnimStep* respawnB = nullptr;

  const AnimStep* vulcan = nullptr;
  const AnimStep* straight = nullptr;
  const AnimStep* angled = nullptr;
  const AnimStep* aimed = nullptr;
  const AnimStep* hitBurst = nullptr;

  // By width 0-9: the segments 20 high, and the taller ones that overlap.
  const Frame* laserEven[10] = {};
  const Frame* laserTall[10] = {};
  // The beam's head, which is never seen.
  const Frame* beamHead = nullptr;

  // The bomb: the shell rising, slowing and about to burst, then the blast and its end step.
  const AnimStep* bomb = nullptr;
  // By direction 0-23: the homing missile (22 and 23 share an image) and the homing laser's
  // head and tails (d and d + 12 share one).
  const Frame* homingMissile[24] = {};
  const Frame* homingLaser[24] = {};
  // The arc missile dropping from the ship, in the upward missile's frame.
  const AnimStep* arcLaunch = nullptr;
};

extern const ShipArt shipArt;
