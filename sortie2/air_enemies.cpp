/*
 * Places, moves and destroys stage 2's air enemies. Each place() sets animation, position and hit
 * points and reports whether the target table took the target. Each update() moves it, stops for
 * the frame when it rammed the ship, and removes it once outside the area. Each hit() subtracts
 * damage and, at zero or below, spawns effects and removes it. The carrier instead outlives its
 * death as a wreck outside the target table.
 */
#include "sortie2/air_enemies.h"

#include "effects/death_effects.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/back_buffer.h"
#include "engine/sound_bank.h"
#include "frames/stage2air.h"
#include "pc/dos.h"

using namespace frames::stage2air;

namespace {

// Sets up a new air target; false (and nothing registered) when the table or list is full.
bool placeAirTarget(Target& target, const AnimStep* animation, int32_t x, int32_t y, int32_t hitPoints) {
  target.setAnimation(animation);
  target.setPosition(x, y);
  target.setShadow(0);
  target.setHitPoints(hitPoints);
  return targetTable.add(&target) != 0;
}

constexpr int32_t kLaunchSound = 24;
constexpr int32_t kLaunchVoice = 6;

}  // namespace

bool Diver::place(int32_t atX, int32_t atY) {
  // Example: atX 50 gives 1 (drifting right), atX 200 gives −1, and anything from 90 to 166 gives
  // 0, falling straight.
  sidewaysStep = atX < 90 ? 1 : atX >= 167 ? -1 : 0;
  return placeAirTarget(*this, diverSpin, atX, atY, 30);
}

void Diver::update() {
  moveBy(sidewaysStep, 4);
  if (rammedShip(*this)) return;
  if (outsideArea(*this)) removeEnemy(this);
}

void Diver::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  explosionD(x, y, sidewaysStep, 4);
  removeEnemy(this);
}

bool CenteringDiver::place(int32_t atX, int32_t atY) {
  // Born exactly under the centre, it keeps straight.
  const int32_t centre = cameraX + 128;
  // Example with cameraX 0: the centre is 128, so atX 100 steps right (+1) and atX 200 steps left
  // (−1).
  sidewaysStep = atX > centre ? -1 : atX < centre ? 1 : 0;
  return placeAirTarget(*this, centeringSpin, atX, atY, 30);
}

void CenteringDiver::update() {
  moveBy(sidewaysStep, 3);
  if (rammedShip(*this)) return;
  if (outsideArea(*this)) removeEnemy(this);
}

void CenteringDiver::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  explosionD(x, y, sidewaysStep, 3);
  removeEnemy(this);
}

namespace {
constexpr int32_t kSurgeSteps = 17;
// Indexed by the current animation step, so the step must stay within 0..16; one pass through all
// 17 entries moves it 44 pixels down.
constexpr int32_t kSurgeSpeed[kSurgeSteps] = {1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 4, 3, 3, 2, 2, 2, 1};
constexpr int32_t kBeamStep = 16;
}  // namespace

bool SurgingDiver::place(int32_t atX, int32_t atY) {
  if (!placeAirTarget(*this, surgerCycle, atX, atY, 50)) return false;
  setAnimStep(dosRand() % 8);
  drift = dosRand() % 3 - 1;
  return true;
}

void SurgingDiver::update() {
  // Testing stepTicks == 1 fires only on the first tick of step 16, so there is one beam per pass;
  // the doubling takes a drift of 1 to 2, then 4, and leaves 0 at 0.
  if (step == kBeamStep && stepTicks == 1) {
    EnemyBullet::spawnResting(x, y + 2, surgerBeamFall);
    drift *= 2;
  }
  moveBy(drift, kSurgeSpeed[step]);
  if (rammedShip(*this)) return;
  if (outsideArea(*this)) removeEnemy(this);
}

void SurgingDiver::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  debrisChunks(x, y, 5);
  // Drift 0 gives −2, drift 1 gives 2, and any other drift (−1 or a doubled value) gives 0.
  explosionB(x, y, drift == 0 ? -2 : drift == 1 ? 2 : 0, 2);
  removeEnemy(this);
}

namespace {
constexpr int32_t kCarrierHitStep = 1;
constexpr int32_t kCarrierWreckStep = 2;
}  // namespace

bool Carrier::place(int32_t atX, int32_t atY) { return placeAirTarget(*this, carrierFlight, atX, atY, 1000); }

void Carrier::update() {
  ++age;
  // Sinks 2 pixels a frame for frames 1 to 30, from frame 250 on, and while wrecked; in between it
  // hovers, with a 1 in 20 chance each frame of starting a launch that releases a fighter 6 pixels
  // below, 10 frames later.
  if (age <= 30 || age >= 250 || wrecked) {
    moveBy(0, 2);
  } else if (launching) {
    if (++launchTimer == 10) {
      spawn<Fighter>(x, y + 6);
      soundBank.playOn(kLaunchSound, kLaunchVoice);
      launchTimer = 0;
      launching = 0;
    }
  } else if (dosRand() % 20 == 0) {
    launching = 1;
  }
  if (!wrecked && rammedShip(*this)) return;
  if (!outsideArea(*this)) return;
  // A wreck has already left the table.
  if (wrecked) {
    objectList.remove(this);
    delete this;
  } else {
    removeEnemy(this);
  }
}

void Carrier::hit(int32_t damage) {
  hitPoints -= damage;
  setAnimStep(kCarrierHitStep);
  if (hitPoints > 0) return;
  bonusCarrier(x, y);
  shrapnel(x, y, dosRand() % 24);
  explosionA(x, y, 0, 2);
  debrisChunks(x, y, 10);
  wrecked = 1;
  setAnimStep(kCarrierWreckStep);
  // Out of the table it can no longer be hit, but it still updates from the object list until it
  // sinks out of the area and deletes itself.
  targetTable.forget(this);
}

bool Fighter::place(int32_t atX, int32_t atY) {
  sidewaysSpeed = dosRand() % 2 ? 2 : -2;
  return placeAirTarget(*this, fighterDrop, atX, atY, 20);
}

void Fighter::update() {
  if (step > 7) moveBy(sidewaysSpeed, 0);
  if (rammedShip(*this)) return;
  // No upper bound: it only ever falls.
  if (x < kAreaLeft || x > kAreaRight || y > kAreaBottom) removeEnemy(this);
}

void Fighter::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  debrisChunks(x, y, 5);
  explosionA(x, y, 0, 6);
  removeEnemy(this);
}
