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

// The gunship's art. The sinking wreck's build fires twin beams and side bullets and sinks
// through steps 2 and 3; the glowing hull's fires the volley and shows the glow.
struct GunshipArt {
  const AnimStep* flight = nullptr;      // step 0 flying, 1 hit (2 frames), 2 and 3 the sinking wreck
  const AnimStep* twinBeam = nullptr;    // the volley's two beams: 4 pixels down a frame
  const AnimStep* sideBullet = nullptr;  // the volley's side bullets
  const Frame* glow = nullptr;           // lying 6 to 36 pixels above the hull's centre
  const AnimStep* volley = nullptr;      // a flash, then a shot falling 5 pixels a frame
};

// The aimed shooter's two swoops, the same but for their sideways step, and its bullet.
struct AimedShooterArt {
  const AnimStep* swoopRight = nullptr;  // 16 steps, +1 pixel sideways a frame; step 15 repeats
  const AnimStep* swoopLeft = nullptr;   // the same, −1
  const AnimStep* bullet = nullptr;
};

// The burst shooter's two turns and its shot.
struct BurstShooterArt {
  const AnimStep* diveAndTurn = nullptr;  // variant 0: comes down and turns back up
  const AnimStep* riseAndTurn = nullptr;  // variant 1: rises and turns back down
  const AnimStep* shot = nullptr;         // a muzzle flash, then a shot falling 6 pixels a frame
};

// The sliding gunner, its timed gun and the gun's shot.
struct SlidingGunnerArt {
  const AnimStep* body = nullptr;  // ten steps; 3-5 hover while it slides
  const Frame* bodyHit = nullptr;
  const AnimStep* gun = nullptr;   // eleven steps that never move: opens, fires in step 5, closes
  const AnimStep* shot = nullptr;  // falling 8 pixels a frame
};

// The ground turret's art.
struct TurretArt {
  const AnimStep* base = nullptr;            // steps 0 and 1 sinking with the ground, 2 and 3 hit
  const Frame* const* headFrames = nullptr;  // one a direction, kDirections of them
  const AnimStep* shot = nullptr;            // the head's shot
  const Frame* crater = nullptr;             // stamped into the ground where the turret stood
  // Four looks, each with its own way of riding the ground, steps 0-2 its move and step 3 a hit
  // step: the title's standing turret's, and stage 5's firing one's, which the script chooses.
  // Empty where the turret has its one base table.
  const AnimStep* looks[4] = {};
};

// The tracking diver's two curves, alike but for the sign of their sideways steps.
struct TrackingDiverArt {
  const AnimStep* curveLeft = nullptr;   // eight steps of 6 frames, dx ≤ 0; the last repeats
  const AnimStep* curveRight = nullptr;  // the same with dx ≥ 0
};

// The tracking turret's hatch, barrel and shots. Every step of both tables moves it 1 pixel down
// a frame: it rides down with the ground whether the map scrolls or not.
struct TrackingTurretArt {
  const AnimStep* closed = nullptr;  // step 0 for 51 frames, the hatch opening in 1-7, then 8 repeating
  const AnimStep* open = nullptr;    // k (0-23) the barrel in direction k; 24 + k its flash, 2 frames, then k
  // kTrackingShotLooks animations, a muzzle flash for 2 frames and then the shot; the shot of
  // direction d looks like trackingShotLook(d).
  const AnimStep* const* shots = nullptr;
};

// Opposite directions and each even direction with the next share a look.
constexpr int32_t kTrackingShotLooks = 6;
constexpr int32_t trackingShotLook(int32_t direction) { return direction % 12 / 2; }

// The six-point turret's and bunker's one table, none of whose steps moves: 0 closed, 1-10
// opening, 11 open until the turret leaves it, 12-20 closing, 21 closed, then 0 again; 22-27 the
// bunker's damaged sequence, then 0.
struct SixPointArt {
  const AnimStep* cycle = nullptr;
  const AnimStep* shot = nullptr;  // a 2-frame flash, then the shot
};

struct EnemyArt {
  GunnerArt gunner;
  GunshipArt gunship;
  TurretArt turret;
  AimedShooterArt aimedShooter;
  BurstShooterArt burstShooter;
  SlidingGunnerArt slidingGunner;
  TrackingDiverArt trackingDiver;
  TrackingTurretArt trackingTurret;
  SixPointArt sixPoint;
};

// What the program installed; empty until then.
extern EnemyArt enemyArt;

void installEnemyArt(const EnemyArt& art);
