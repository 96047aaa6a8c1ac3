/*
 * Places and moves the ships' shots. Each place() sets the look from shipArt and the position and
 * damage, lists the shot from slot 100 and plays its sound on the weapon voice. Each update()
 * moves the shot and calls shotLeftOrHit, which deletes it once it leaves the area or strikes a
 * target. HitBurst only drifts and expires.
 */
#include "player/shots.h"

#include "effects/death_effects.h"
#include "engine/direction.h"
#include "engine/hud.h"
#include "engine/object_list.h"
#include "engine/sound_bank.h"
#include "engine/target.h"
#include "pc/dos.h"
#include "player/ship_art.h"
#include "player/ship_sounds.h"
#include "player/target_choice.h"

namespace {

constexpr int32_t kFirstSlot = 100;

// Lists the shot and fires its sound; false (nothing fired) when no slot is free.
bool listShot(GameObject& shot, int32_t sound) {
  if (objectList.addFrom(kFirstSlot, &shot) == 0) return false;
  soundBank.playOn(sound, kWeaponVoice);
  return true;
}

void removeAndDelete(GameObject* object) {
  objectList.remove(object);
  delete object;
}

}  // namespace

void scoreHit(int32_t owner) { (owner == 2 ? p2Score : p1Score) += 100; }

bool shotLeftOrHit(GameObject& shot, int32_t damage, int32_t owner, bool lowerBound) {
  // The area runs from x −30 to 350 and down to y −16. The lower edge at 220 is checked only with
  // lowerBound, which only AimedShot passes.
  if (shot.y < -16 || shot.x < -30 || shot.x > 350 || (lowerBound && shot.y > 220)) {
    removeAndDelete(&shot);
    return true;
  }
  // Only the first touching target is hit. The shot is deleted last, after the sound, sparks,
  // score, damage and explosion have used its x and y.
  Target* target = targetTable.findHit(shot);
  if (!target) return false;
  soundBank.playOn(kSoundCrash, kItemVoice);
  wobbleSparks(shot.x, shot.y - 8, 1);
  particle(shot.x, shot.y - 8);
  scoreHit(owner);
  target->hit(damage);
  explosionF(shot.x, shot.y, 0, -1);
  removeAndDelete(&shot);
  return true;
}

bool VulcanShot::place(int32_t atX, int32_t atY, int32_t level, int32_t shotOwner) {
  setShadow(0);
  setAnimation(shipArt.vulcan);
  // Each level has two animation steps, so level 2 starts at step 4.
  setAnimStep(2 * level);
  setPosition(atX, atY);
  // dosRand() % (2·level+1) gives 0…2·level, and subtracting level centres it. For example, level
  // 2 gives a drift of −2…2 pixels a frame, and level 0 always gives 0.
  drift = dosRand() % (2 * level + 1) - level;
  damage = 10 * level + 10;
  owner = shotOwner;
  return listShot(*this, kSoundShot);
}

void VulcanShot::update() {
  // The animation carries the shot up; the drift spreads a burst.
  moveBy(drift, 0);
  shotLeftOrHit(*this, damage, owner, false);
}

bool StraightShot::place(int32_t atX, int32_t atY, int32_t shotDamage, int32_t shotOwner) {
  setShadow(0);
  setAnimation(shipArt.straight);
  setPosition(atX, atY);
  damage = shotDamage;
  owner = shotOwner;
  return listShot(*this, kSoundShot);
}

void StraightShot::update() { shotLeftOrHit(*this, damage, owner, false); }

bool AngledShot::place(int32_t atX, int32_t atY, int32_t direction, int32_t shotDamage, int32_t shotOwner) {
  setShadow(0);
  setAnimation(shipArt.angled);
  // The leaning images suit the fan's outer shots; the others fly nearly upright.
  if (direction == 3 || direction == 4) setAnimStep(2);
  if (direction == 20 || direction == 21) setAnimStep(4);
  setPosition(atX, atY);
  const DirectionStep s = directionStep(direction);
  vx = 3 * s.dx;
  vy = 4 * s.dy;
  damage = shotDamage;
  owner = shotOwner;
  return listShot(*this, kSoundShot);
}

void AngledShot::update() {
  moveBy(vx, vy);
  shotLeftOrHit(*this, damage, owner, false);
}

bool AimedShot::place(int32_t atX, int32_t atY, int32_t shotOwner) {
  setShadow(0);
  setAnimation(shipArt.aimed);
  setPosition(atX, atY);
  // The damage is fixed at 100, unlike the other shots, which take theirs from the level or the
  // caller.
  damage = 100;
  owner = shotOwner;
  int32_t direction = 0;
  const int32_t slot = pickTarget(aimedShotCursor);
  if (slot >= 0) {
    const Target& target = *targetTable.slots[slot];
    direction = aimDirection(atX, atY, target.x, target.y);
    // A shot made right on its target has no way to go: it flies up, as with no target.
    if (direction < 0) direction = 0;
  }
  const DirectionStep s = directionStep(direction);
  vx = 4 * s.dx;
  vy = 4 * s.dy;
  // These are the same steps as listShot but with kSoundLaser. No sound plays when no slot from
  // 100 is free.
  if (objectList.addFrom(kFirstSlot, this) == 0) return false;
  soundBank.playOn(kSoundLaser, kWeaponVoice);
  return true;
}

void AimedShot::update() {
  moveBy(vx, vy);
  shotLeftOrHit(*this, damage, owner, true);
}

bool HitBurst::place(int32_t atX, int32_t atY, int32_t moveX, int32_t moveY) {
  setShadow(0);
  setAnimation(shipArt.hitBurst);
  setPosition(atX, atY);
  vx = moveX;
  vy = moveY;
  // Listed without a sound; false when no slot from 100 is free.
  return objectList.addFrom(kFirstSlot, this) != 0;
}

void HitBurst::update() {
  moveBy(vx, vy);
  // Gone at animation step 8 or when it leaves y 0–220 or x −30–350. Unlike the shots, it never
  // looks for a target.
  if (step == 8 || y < 0 || y > 220 || x < -30 || x > 350) removeAndDelete(this);
}
