// The ship's build: the switches by which the ships and their weapons play each program's
// version. Installed by the program before any ship exists (stage/stage_build.h); every switch has
// stage 2's value unless a program names it.
#pragma once
#include <cstdint>

// How a ship's sideways control moves the camera.
enum class CameraStep {
  byOne,      // one pixel a frame while the camera is inside 0-63
  byTwoHeld,  // two pixels a frame, then held to 0-63
};

// The window a ship's x is held to after its move.
enum class ShipWindow {
  camera,      // cameraX + 16 … cameraX + 240
  halfCamera,  // cameraX / 2 + 32 … cameraX / 2 + 256, for a playfield seen through half the camera
};

// How the segments of a laser beam hit.
enum class BeamHits {
  oncePerSegment,  // each visible segment once, for width × 10 + 20, and then it is hidden
  everyFrame,      // every touching segment in every frame, for width + 2; effects on odd segments
};

// The laser segments' height.
enum class LaserHeight {
  even,  // 20 pixels: the segments meet end to end
  tall,  // 22, 24 or 26 pixels by width: neighbouring segments overlap
};

// What a homing laser leaves on each frame of its burst after a hit.
enum class LaserBurst {
  full,     // an ExplosionF moving with the laser, a WobbleSpark and a Particle
  reduced,  // an ExplosionE moving with the laser and a WobbleSpark, no Particle
};

// The ship and its weapons.
struct ShipSwitches {
  CameraStep cameraStep = CameraStep::byOne;
  ShipWindow shipWindow = ShipWindow::camera;
  BeamHits beamHits = BeamHits::oncePerSegment;
  LaserHeight laserHeight = LaserHeight::even;
  LaserBurst laserBurst = LaserBurst::full;
};

void installShipSwitches(const ShipSwitches& switches);
const ShipSwitches& shipSwitches();
