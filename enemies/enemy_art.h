// The frames the enemies that several programs share draw with. Each program has its own look
// for them, so the enemies draw what `enemyArt` holds, and each program installs its own
// record at start-up (installEnemyArt), before the first enemy is made, as it installs the
// ships' and the effects' frames.
#pragma once
#include "engine/direction.h"
#include "formats/frame.h"

// The gunner's animations.
struct GunnerArt {
  const AnimStep* idle = nullptr;    // two steps, 3 pixels down a frame
  const AnimStep* attack = nullptr;  // nine steps; step 5 fires, step 8 ends it
  const AnimStep* hurt = nullptr;    // step 0 for 2 frames, then step 1
  const AnimStep* shell = nullptr;   // the shell: 4 pixels down a frame
};

// The gunship's animations.
struct GunshipArt {
  const AnimStep* flight = nullptr;      // step 0 flying, 1 hit (2 frames), 2 and 3 the sinking wreck
  const AnimStep* twinBeam = nullptr;    // the volley's two beams: 4 pixels down a frame
  const AnimStep* sideBullet = nullptr;  // the volley's side bullets
};

// The ground turret's art.
constexpr int32_t kTurretLooks = 4;

struct TurretArt {
  // The base's table for each look the script may choose (a program with one look gives only
  // look 0): steps 0-2 its move along the ground, step 3 the hit frame, going back into the move.
  const AnimStep* bases[kTurretLooks] = {};
  const Frame* const* headFrames = nullptr;  // one a direction, kDirections of them
  const AnimStep* shot = nullptr;            // the head's shot
  const Frame* crater = nullptr;             // stamped into the ground where the turret stood
};

// The tracking diver's two curves, alike but for the sign of their sideways steps.
struct TrackingDiverArt {
  const AnimStep* curveLeft = nullptr;   // eight steps of 6 frames, dx ≤ 0; the last repeats
  const AnimStep* curveRight = nullptr;  // the same with dx ≥ 0
};

struct EnemyArt {
  GunnerArt gunner;
  GunshipArt gunship;
  TurretArt turret;
  TrackingDiverArt trackingDiver;
};

// What the program installed; empty until then.
extern EnemyArt enemyArt;

void installEnemyArt(const EnemyArt& art);
