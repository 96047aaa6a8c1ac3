/*
 * Runs a player's homing laser. launch puts the head 16 pixels above the given point, lists it and
 * its five tails from slot 200, and takes a target. Each update moves the head, drags the tails
 * after it, tests for a hit and steers. After a hit the laser becomes a burst that keeps flying
 * and scoring until stop unlists the head and every tail.
 */
#include "player/homing_laser.h"

#include "effects/death_effects.h"
#include "engine/direction.h"
#include "engine/object_list.h"
#include "engine/sound_bank.h"
#include "engine/target.h"
#include "player/ship_art.h"
#include "player/ship_build.h"
#include "player/ship_sounds.h"
#include "player/shots.h"
#include "player/target_choice.h"

namespace {

constexpr int32_t kFirstSlot = 200;
constexpr int32_t kSteerSteps = 20;
// update stops the laser on the frame burst reaches this. A hit is therefore followed by four
// burning frames, with burst at 1 to 4.
constexpr int32_t kBurstFrames = 5;

// What a burning laser leaves at its head each frame; stage 5 makes do with less.
void burstEffects(int32_t x, int32_t y, int32_t vx, int32_t vy) {
  switch (shipSwitches().laserBurst) {
    case LaserBurst::full:
      explosionF(x, y, vx, vy);
      wobbleSparks(x, y, 1);
      particle(x, y);
      break;
    case LaserBurst::reduced:
      explosionE(x, y, vx, vy);
      wobbleSparks(x, y, 1);
      break;
  }
}

// Laser parts are drawn as still frames, one per direction, with no shadow. A turn swaps the frame
// instead of animating it.
void freeze(GameObject& part, int32_t direction) {
  part.setShadow(0);
  part.setAnimated(0);
  part.setFrame(shipArt.homingLaser[direction]);
}

}  // namespace

HomingLaser::HomingLaser() {
  freeze(*this, 0);
  for (GameObject& tail : tails) freeze(tail, 0);
}

void HomingLaser::pickTarget() { target = ::pickTarget(homingLaserCursor); }

void HomingLaser::setVelocity() {
  vx = directionDx[direction] * 9 / 2;
  vy = directionDy[direction] * 9 / 2;
}

void HomingLaser::launch(int32_t dir, int32_t atX, int32_t atY, int32_t laserOwner) {
  if (active) return;
  pickTarget();
  direction = dir;
  setVelocity();
  setPosition(atX, atY - 16);
  freeze(*this, direction);
  // A head that finds no slot would never run and would hold its launcher for good: then
  // nothing of the laser goes out.
  if (objectList.addFrom(kFirstSlot, this) == 0) return;
  active = 1;
  for (int32_t i = 0; i < kLaserTails; ++i) {
    tailDirections[i] = direction;
    freeze(tails[i], direction);
    tails[i].setPosition(x, y);
    objectList.addFrom(kFirstSlot, &tails[i]);
  }
  steerTick = 0;
  steerSteps = kSteerSteps;
  owner = laserOwner;
}

void HomingLaser::stop() {
  objectList.remove(this);
  for (const GameObject& tail : tails) objectList.remove(&tail);
  active = 0;
  // launch never clears burst, so it is reset here for the next firing.
  burst = 0;
}

// Each tail takes the place and direction of the one before it; the first follows the head.
void HomingLaser::followWithTails() {
  // Walking from the last tail down, each tail copies where its leader stood before that leader
  // moves this frame. A tail's frame is swapped only when its direction changes.
  for (int32_t i = kLaserTails - 1; i >= 0; --i) {
    const GameObject& leader = i == 0 ? static_cast<const GameObject&>(*this) : tails[i - 1];
    const int32_t leaderDirection = i == 0 ? direction : tailDirections[i - 1];
    tails[i].setPosition(leader.x, leader.y);
    if (tailDirections[i] != leaderDirection) {
      tailDirections[i] = leaderDirection;
      tails[i].setFrame(shipArt.homingLaser[leaderDirection]);
    }
  }
}

void HomingLaser::update() {
  if (!active) return;
  if (target < 0 || !targetTable.slots[target]) pickTarget();
  moveBy(vx, vy);
  // A burning laser keeps moving, but it no longer tests for hits, steers or stops at the screen
  // edge.
  if (burst != 0) {
    soundBank.playOn(kSoundCrash, kWeaponVoice);
    burstEffects(x, y, vx, vy);
    scoreHit(owner);
    followWithTails();
    if (++burst == kBurstFrames) stop();
    return;
  }
  if (y < -50 || y > 250 || x < -30 || x > 350) {
    stop();
    return;
  }
  followWithTails();
  if (Target* hitTarget = targetTable.findHit(*this)) {
    scoreHit(owner);
    hitTarget->hit(power);
    burst = 1;
    return;
  }
  if (target < 0) return;
  // Steering runs on every second frame only, and at most kSteerSteps times per launch. After that
  // the laser flies straight on.
  if (steerTick == 0) {
    steerTick = 1;
    return;
  }
  steerTick = 0;
  if (steerSteps <= 0) return;
  --steerSteps;
  const Target* chosen = targetTable.slots[target];
  const int32_t turned = turnToward(direction, aimDirection(x, y, chosen->x, chosen->y));
  if (turned == direction) return;
  direction = turned;
  setVelocity();
  setFrame(shipArt.homingLaser[direction]);
}
