/*
 * Thin entry points that make one effect, or a fixed mix of them, and drop the pointer that create
 * returns. A refused listing therefore just means no effect. The two burst helpers combine several
 * effect classes and draw a random drift for an ExplosionE.
 */
#include "effects/death_effects.h"

#include "effects/bonus_carrier.h"
#include "effects/explosions.h"
#include "effects/items.h"
#include "effects/medals.h"
#include "effects/small_effects.h"
#include "pc/dos.h"

void explosionA(int32_t x, int32_t y, int32_t vx, int32_t vy) { ExplosionA::create(x, y, vx, vy); }
void explosionB(int32_t x, int32_t y, int32_t vx, int32_t vy) { ExplosionB::create(x, y, vx, vy); }
void explosionC(int32_t x, int32_t y, int32_t vx, int32_t vy) { ExplosionC::create(x, y, vx, vy); }
// Passes shadowOff as true, so the shadow flag is cleared whatever the effect switches allow.
void explosionCShadowless(int32_t x, int32_t y, int32_t vx, int32_t vy) { ExplosionC::create(x, y, vx, vy, true); }
void explosionD(int32_t x, int32_t y, int32_t vx, int32_t vy) { ExplosionD::create(x, y, vx, vy); }
void explosionE(int32_t x, int32_t y, int32_t vx, int32_t vy) { ExplosionE::create(x, y, vx, vy); }
void explosionF(int32_t x, int32_t y, int32_t vx, int32_t vy) { ExplosionF::create(x, y, vx, vy); }

void debrisChunks(int32_t x, int32_t y, int32_t count) {
  // A count of zero or less makes nothing; each chunk is listed on its own.
  for (int32_t k = 0; k < count; ++k) DebrisChunk::create(x, y);
}

void wobbleSparks(int32_t x, int32_t y, int32_t count) {
  for (int32_t k = 0; k < count; ++k) WobbleSpark::create(x, y);
}

void shrapnel(int32_t x, int32_t y, int32_t direction) { Shrapnel::create(x, y, direction); }
void medal5000(int32_t x, int32_t y) { Medal5000::create(x, y); }
void medal10000(int32_t x, int32_t y) { Medal10000::create(x, y); }
void bonusCarrier(int32_t x, int32_t y) { BonusCarrier::create(x, y); }
void particle(int32_t x, int32_t y) { Particle::create(x, y); }
void driftSpark(int32_t x, int32_t y) { DriftSpark::create(x, y); }
void weaponItem(int32_t x, int32_t y) { WeaponItem::create(x, y); }
void missileItem(int32_t x, int32_t y) { MissileItem::create(x, y); }
void homingItem(int32_t x, int32_t y) { HomingItem::create(x, y); }
void bombItem(int32_t x, int32_t y) { BombItem::create(x, y); }
void shieldItem(int32_t x, int32_t y) { ShieldItem::create(x, y); }

namespace {
// The blast of a burst: its vertical speed is drawn before its horizontal one.
void tumblingExplosionE(int32_t x, int32_t y) {
  // The two dosRand() calls run in this order, so swapping them changes which random value each
  // axis gets.
  const int32_t vy = dosRand() % 9 - 4;
  const int32_t vx = dosRand() % 9 - 4;
  ExplosionE::create(x, y, vx, vy);
}
}  // namespace

// Objects are created in this order, so they take list slots and random draws in this order too.
void debrisBurst(int32_t x, int32_t y) {
  DebrisChunk::create(x, y);
  DriftSpark::create(x, y);
  Particle::create(x, y);
  tumblingExplosionE(x, y);
}

void sparkBurst(int32_t x, int32_t y) {
  WobbleSpark::create(x, y);
  Particle::create(x, y);
  tumblingExplosionE(x, y);
}
