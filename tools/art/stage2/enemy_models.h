// The relief models of stage 2's ground enemies, scenery and heavy flyers. Every model is built
// to fill the frame its class needs, in frame pixels about the frame's middle, a pixel inside
// the edge for the outline.
#pragma once
#include "tools/art/kit/relief.h"

// The materials the models use, in this order; make_stage2_enemies maps them to the plan's ramps.
enum EnemyMaterial {
  kSteel,
  kConcrete,
  kMetal,
  kRoof,
  kPaint,
  kAsphalt,
  kOlive,
  kRust,
  kRed,
  kFire,
  kIce,
  kSmoke,
  kSoil,
  kRock,
  kTeal,
  kBlue,
  kTan,
  kGreen,
  kGold,
  kDanger,  // the hazards' own ramp: the mine
  kEnemyMaterialCount
};

// One of the 26 buildings and installations (variants 2 … 27), w × h.
ReliefModel structureModel(int variant, int w, int h);
// The turret's head turned to the angle of (dx, dy): the barrel points the way its shots fly.
ReliefModel turretHeadModel(double dx, double dy);
// The turret's base; `lamp` lights its warning lamp, `hit` flushes it red.
ReliefModel turretBaseModel(bool lamp, bool hit);
// The vehicle at frame k of 8: a tank that starts its engine in a growing cloud of dust
// (frames 0-6) and rushes out of it (frame 7).
ReliefModel vehicleModel(int k, int w, int h);
// A gull at wing beat k of 9, in a frame 25 wide and h high.
ReliefModel gullModel(int k, int h);
ReliefModel gunshipModel(bool hit);
// The pod launcher: `open` 0 closed … 4 open, in a frame w wide.
ReliefModel podLauncherModel(int open, int w);
// The spent launcher falling, with its trail `trail` pixels long above it.
ReliefModel fallingLauncherModel(int trail);
ReliefModel podModel(int w);
// The mine layer surfacing (depth 1 deep … 0 up) in a w × h frame: a grey boat with a rust
// deckhouse, as what floats and drives is drab.
ReliefModel mineLayerModel(int w, int h, bool hatchOpen);
// The mine: a spiked ball in the hazards' colours.
ReliefModel mineModel();
