#include "effects/small_effects.h"

#include "effects/effect_area.h"
#include "effects/effect_art.h"
#include "effects/effects_build.h"
#include "effects/explosions.h"
#include "engine/direction.h"
#include "engine/sound_bank.h"
#include "engine/target.h"
#include "pc/dos.h"

namespace {
constexpr int32_t kDebrisFirstSlot = 350;
constexpr int32_t kSparkFirstSlot = 100;
constexpr int32_t kStrikeSound = 5;  // "e_crash.wav"
constexpr int32_t kStrikeVoice = 7;
constexpr int32_t kStrikeDamage = 10;
// A chunk shows its large loop from step 0, its medium loop from 4 and its small one from 8;
// only the large and medium pieces are still high enough to hit anything.
constexpr int32_t kMediumLoop = 4;
constexpr int32_t kSmallLoop = 8;
constexpr int32_t kPuffEndStep = 8;
// The ground burst's last step: a landed chunk is gone when it gets there, 20 frames on.
constexpr int32_t kBurstEndStep = 5;

// Wreckage or shrapnel striking a target: a crash, a spark and a particle thrown up, a flash
// carried along, and 10 damage. Each effect is skipped alone when it finds no slot; the damage
// is dealt in any case. The target may be gone after its hit.
void strike(Target* target, int32_t x, int32_t y, int32_t vx, int32_t vy) {
  soundBank.playOn(kStrikeSound, kStrikeVoice);
  WobbleSpark::create(x, y - 8);
  Particle::create(x, y - 8);
  ExplosionF::create(x, y, vx, vy);
  target->hit(kStrikeDamage);
}

// The end of a spark's life: true when the object is gone.
template <class Effect>
bool spentOrOut(Effect* effect) {
  if (!insideEffectArea(effect->x, effect->y) || --effect->lifetime == 0) {
    leaveList(effect);
    return true;
  }
  return false;
}

// Lists the effect from the sparks' first slot and puts it at its place.
bool listSpark(GameObject* effect, const AnimStep* animation, int32_t x, int32_t y) {
  if (objectList.addFrom(kSparkFirstSlot, effect) == 0) return false;
  effect->setAnimation(animation);
  effect->setShadow(0);
  effect->setPosition(x, y);
  return true;
}
}  // namespace

// --- DebrisChunk ------------------------------------------------------------------------------

DebrisChunk* DebrisChunk::create(int32_t x, int32_t y) { return spawn<DebrisChunk>(x, y); }

bool DebrisChunk::place(int32_t atX, int32_t atY) {
  const AnimStep* table = effectArt.debris[dosRand() % 4];
  if (laterEffects()) {
    vx = dosRand() % 11 - 5;
    vy = dosRand() % 11 - 5;
  } else {
    vx = dosRand() % 9 - 4;
    vy = dosRand() % 9 - 4;
    // A chunk never starts level or barely rising: it is thrown clear of the wreck.
    if (vy == 0 || vy == 1) vy = 2;
  }
  timer = timerPeriod = dosRand() % 4;
  if (objectList.addFrom(kDebrisFirstSlot, this) == 0) return false;
  setAnimation(table);
  setPosition(atX, atY);
  return true;
}

void DebrisChunk::update() {
  if (laterEffects())
    updateLater();
  else
    updateFirst();
}

bool DebrisChunk::struckTarget() {
  if (step >= kSmallLoop) return false;
  Target* target = targetTable.findHit(*this);
  if (!target) return false;
  strike(target, x, y, vx, vy);
  leaveList(this);
  return true;
}

void DebrisChunk::updateFirst() {
  if (struckTarget()) return;
  // Thrown over the top edge, a chunk drops straight back.
  if (y < 0 && vy < 0) {
    vy = -vy;
    if (vy == 1) vy = 2;
    vx = 0;
  }
  moveBy(vx, vy);
  if (!insideEffectArea(x, y)) {
    leaveList(this);
    return;
  }
  sink();
}

void DebrisChunk::updateLater() {
  if (landed) {
    // The burst sinks with the ground for 20 frames.
    if (step == kBurstEndStep) leaveList(this);
    return;
  }
  if (struckTarget()) return;
  moveBy(vx, vy);
  if (!insideEffectArea(x, y)) {
    leaveList(this);
    return;
  }
  if (sink()) {
    landed = 1;
    setAnimation(effectArt.debrisLanding);
  }
}

bool DebrisChunk::sink() {
  if (timer != 0) {
    --timer;
    return false;
  }
  timer = timerPeriod;
  if (shadowOffsetX == 0) return true;
  setShadowOffset(shadowOffsetX - 2, shadowOffsetY - 2);
  if (shadowOffsetX == 20) setAnimStep(kMediumLoop);
  if (shadowOffsetX == 10) setAnimStep(kSmallLoop);
  return false;
}

// --- sparks -----------------------------------------------------------------------------------

WobbleSpark* WobbleSpark::create(int32_t x, int32_t y) { return spawn<WobbleSpark>(x, y); }
WobbleSpark* WobbleSpark::createFalling(int32_t x, int32_t y, int32_t yOffset) {
  return spawn<WobbleSpark>(x, y, yOffset);
}

bool WobbleSpark::place(int32_t atX, int32_t atY) {
  vx = dosRand() % 9 - 4;
  vy = -(dosRand() % 3) - 2;
  lifetime = laterEffects() ? dosRand() % 20 + 20 : dosRand() % 10 + 10;
  return listSpark(this, effectArt.spark, atX, atY);
}

bool WobbleSpark::place(int32_t atX, int32_t atY, int32_t yOffset) {
  vx = dosRand() % 9 - 4;
  vy = dosRand() % 5 + 2;
  lifetime = dosRand() % 20 + 20;
  return listSpark(this, effectArt.spark, atX, atY - yOffset);
}

void WobbleSpark::update() {
  // Two speeds 4 apart, taken in turn: the spark zig-zags; the later one flies straight.
  if (!laterEffects()) vx += lifetime % 2 != 0 ? -4 : 4;
  moveBy(vx, vy);
  spentOrOut(this);
}

DriftSpark* DriftSpark::create(int32_t x, int32_t y) { return spawn<DriftSpark>(x, y); }

bool DriftSpark::place(int32_t atX, int32_t atY) {
  vx = dosRand() % 5 - 2;
  vy = dosRand() % 5 - 2;
  lifetime = dosRand() % 20 + 10;
  return listSpark(this, effectArt.spark, atX, atY);
}

void DriftSpark::update() {
  moveBy(vx, vy);
  spentOrOut(this);
}

Particle* Particle::create(int32_t x, int32_t y) { return spawn<Particle>(x, y); }

bool Particle::place(int32_t atX, int32_t atY) {
  vx = dosRand() % 9 - 4;
  vy = dosRand() % 9 - 4;
  lifetime = dosRand() % 20 + 2;
  return listSpark(this, effectArt.particle, atX, atY);
}

void Particle::update() {
  moveBy(vx, vy);
  spentOrOut(this);
}

// --- puffs and shrapnel -----------------------------------------------------------------------

TrailPuff* TrailPuff::create(int32_t x, int32_t y) { return spawn<TrailPuff>(x, y); }

bool TrailPuff::place(int32_t atX, int32_t atY) { return listSpark(this, effectArt.trailPuff, atX, atY); }

void TrailPuff::update() {
  if (step == kPuffEndStep) leaveList(this);
}

Shrapnel* Shrapnel::create(int32_t x, int32_t y, int32_t direction) { return spawn<Shrapnel>(x, y, direction); }

bool Shrapnel::place(int32_t atX, int32_t atY, int32_t direction) {
  const DirectionStep d = directionStep(direction);
  vx = d.dx;
  vy = d.dy;
  lifetime = dosRand() % 15 + 40;
  return listSpark(this, effectArt.shrapnel, atX, atY);
}

void Shrapnel::update() {
  if (Target* target = targetTable.findHit(*this)) {
    strike(target, x, y, vx, vy);
    leaveList(this);
    return;
  }
  moveBy(vx, vy);
  if (!insideEffectArea(x, y)) {
    leaveList(this);
    return;
  }
  if (lifetime % 2 == 0) TrailPuff::create(x, y);
  if (--lifetime == 0) leaveList(this);
}
