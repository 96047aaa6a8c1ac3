/*
 * Runs a player's homing missile. launch lists it from slot 300 with a starting direction and an
 * aim point. Each update tests for a hit, stops it off screen, then moves, speeds up and turns it.
 * For its first 10 frames it turns toward the aim point every frame, and after that toward its
 * table target.
 */
#include "player/homing_missile.h"

#include "engine/direction.h"
#include "engine/object_list.h"
#include "engine/sound_bank.h"
#include "engine/target.h"
#include "player/ship_art.h"
#include "player/ship_sounds.h"
#include "player/shots.h"
#include "player/target_choice.h"

namespace {

constexpr int32_t kFirstSlot = 300;
constexpr int32_t kLaunchSpeed = 20;
constexpr int32_t kAimFrames = 10;

}  // namespace

HomingMissile::HomingMissile() {
  setShadow(0);
  setAnimated(0);
  setFrame(shipArt.homingMissile[0]);
}

void HomingMissile::pickTarget() { target = ::pickTarget(homingMissileCursor); }

int32_t HomingMissile::directionTo(int32_t px, int32_t py) const { return aimDirection(x, y, px, py); }

// speed is in twentieths of a direction step. At the launch speed of 20 the missile moves one step
// a frame; at 40 it moves two.
void HomingMissile::setVelocity() {
  vx = directionDx[direction] * speed / 20;
  vy = directionDy[direction] * speed / 20;
}

void HomingMissile::launch(int32_t dir, int32_t atX, int32_t atY, int32_t towardX, int32_t towardY) {
  if (active) return;
  pickTarget();
  speed = kLaunchSpeed;
  direction = dir;
  setVelocity();
  steerCountdown = 1;
  setFrame(shipArt.homingMissile[direction]);
  setAnimated(0);
  setPosition(atX, atY);
  aimFrames = kAimFrames;
  aimX = towardX;
  aimY = towardY;
  // A missile that could not be listed would never run and would hold its launcher's salvo
  // for good: it simply stays idle.
  if (objectList.addFrom(kFirstSlot, this) != 0) active = 1;
}

void HomingMissile::stop() {
  objectList.remove(this);
  active = 0;
}

void HomingMissile::update() {
  if (!active) return;
  if (target < 0 || !targetTable.slots[target]) pickTarget();
  // The hit is tested where the missile stands, before this frame's move.
  if (Target* hitTarget = targetTable.findHit(*this)) {
    hitTarget->hit(power);
    stop();
    soundBank.playOn(kSoundCrash, kWeaponVoice);
    spawn<HitBurst>(x, y, directionDx[direction], directionDy[direction]);
    return;
  }
  if (y < 0 || y > 220 || x < -30 || x > 350) {
    stop();
    return;
  }
  moveBy(vx, vy);
  // Speed grows by 2 every frame, so after 10 frames it is 40, twice the launch pace.
  speed += 2;
  setVelocity();

  int32_t towardX = aimX, towardY = aimY;
  if (aimFrames > 0) {
    --aimFrames;
  } else {
    if (target < 0) return;  // nothing to home on: straight on
    if (steerCountdown > 0) {
      --steerCountdown;
      return;
    }
    // The countdown skips two frames after each turn, so the missile turns toward its target on
    // every third frame.
    steerCountdown = 2;
    const Target* chosen = targetTable.slots[target];
    towardX = chosen->x;
    towardY = chosen->y;
  }
  // The turn changes the velocity at the next update.
  const int32_t turned = turnToward(direction, directionTo(towardX, towardY));
  if (turned == direction) return;
  direction = turned;
  setFrame(shipArt.homingMissile[direction]);
}
