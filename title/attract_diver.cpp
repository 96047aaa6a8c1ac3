#include "title/attract_diver.h"

#include "effects/death_effects.h"
#include "enemies/enemy_rules.h"
#include "frames/attract.h"

namespace {
constexpr int32_t kHitPoints = 100;
// Every this many frames the diver falls a pixel a frame faster.
constexpr int32_t kSpeedUpFrames = 20;
}  // namespace

bool AcceleratingDiver::place(int32_t atX, int32_t atY) {
  if (targetTable.add(this) == 0) return false;
  setHitPoints(kHitPoints);
  setAnimation(frames::attract::acceleratingDiver);
  setPosition(atX, atY);
  return true;
}

void AcceleratingDiver::update() {
  if (frameCounter++ == kSpeedUpFrames - 1) {
    frameCounter = 0;
    ++downwardSpeed;
  }
  moveBy(sidewaysSpeed, downwardSpeed);
  if (outsideArea(*this)) removeEnemy(this);
}

void AcceleratingDiver::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  debrisChunks(x, y, 5);
  wobbleSparks(x, y, 10);
  // The blast flies on at the diver's speed.
  explosionA(x, y, sidewaysSpeed, downwardSpeed + 2);
  removeEnemy(this);
}
