/*
 * Passes each effect request to the matching effect class's create call, with position and, for
 * explosions, velocity. dropItem maps the five item kinds onto PowerUpKind values for
 * createPowerUp, so the ships never name the power-up types themselves.
 */
#include "player/ship_effects.h"

#include "effects/explosions.h"
#include "effects/items.h"
#include "effects/small_effects.h"

void makeExplosionA(int32_t x, int32_t y, int32_t vx, int32_t vy) { ExplosionA::create(x, y, vx, vy); }
void makeExplosionD(int32_t x, int32_t y, int32_t vx, int32_t vy) { ExplosionD::create(x, y, vx, vy); }
void makeExplosionE(int32_t x, int32_t y, int32_t vx, int32_t vy) { ExplosionE::create(x, y, vx, vy); }
void makeExplosionF(int32_t x, int32_t y, int32_t vx, int32_t vy) { ExplosionF::create(x, y, vx, vy); }
void makeParticle(int32_t x, int32_t y) { Particle::create(x, y); }
void makeWobbleSpark(int32_t x, int32_t y) { WobbleSpark::create(x, y); }
void makeDebrisChunk(int32_t x, int32_t y) { DebrisChunk::create(x, y); }

void dropItem(ShipEffect item, int32_t x, int32_t y) {
  switch (item) {
    case ShipEffect::weaponItem:
      createPowerUp(PowerUpKind::weapon, x, y);
      return;
    case ShipEffect::missileItem:
      createPowerUp(PowerUpKind::missile, x, y);
      return;
    case ShipEffect::homingItem:
      createPowerUp(PowerUpKind::homing, x, y);
      return;
    case ShipEffect::bombItem:
      createPowerUp(PowerUpKind::bomb, x, y);
      return;
    case ShipEffect::shieldItem:
      createPowerUp(PowerUpKind::shield, x, y);
      return;
    // The explosion, particle, spark and debris kinds land here, so passing one of them creates
    // nothing and reports nothing.
    default:
      return;
  }
}
