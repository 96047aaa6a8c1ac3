// The frames the ships and their weapons draw with. The frame sets are compiled by build tools
// that themselves link the engine, and with it the ships, so the ship library cannot link them:
// it draws what `shipArt` holds, which installShipFrames (pelk_ship_art, part of pelk_ships)
// fills from the compiled sets. Every program that flies ships calls it before the first ship
// is made, as it hands the HUD its icons.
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

extern ShipArt shipArt;

void installShipFrames();
