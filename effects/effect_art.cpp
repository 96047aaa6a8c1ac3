#include "effects/effect_art.h"

#include "frames/effects.h"
#include "frames/explosions.h"

namespace {

// Copies each frame pointer into one table at compile time. A field not assigned here keeps its
// nullptr default.
constexpr EffectArt gatherEffectArt() {
  namespace fx = frames::effects;
  namespace ex = frames::explosions;
  EffectArt a;
  a.debris[0] = fx::debris0;
  a.debris[1] = fx::debris1;
  a.debris[2] = fx::debris2;
  a.debris[3] = fx::debris3;
  a.debrisLanding = fx::debrisLanding;
  a.spark = fx::spark;
  a.particle = fx::particle;
  a.trailPuff = fx::trailPuff;
  a.shrapnel = fx::shrapnel;
  a.explosionA = ex::explosionA;
  a.explosionB = ex::explosionB;
  a.explosionC = ex::explosionC;
  a.explosionD = ex::explosionD;
  a.explosionE = ex::explosionE;
  a.explosionF = ex::explosionF;
  a.explosionDLater = ex::explosionDLater;
  a.weaponItemA = fx::weaponItemA;
  a.weaponItemB = fx::weaponItemB;
  a.bombItem = fx::bombItem;
  a.extraLifeItem = fx::extraLifeItem;
  a.missileItem = fx::missileItem;
  a.homingItem = fx::homingItem;
  a.shieldItem = fx::shieldItem;
  a.medal5000 = fx::medal5000;
  a.medal10000 = fx::medal10000;
  a.medal5000Walk = fx::medal5000Walk;
  a.medal10000Walk = fx::medal10000Walk;
  a.bonusCarrier = fx::bonusCarrier;
  a.carrierBurst = fx::carrierBurst;
  a.carrierSpark = fx::carrierSpark;
  return a;
}

}  // namespace

// constinit forces constant initialization, so the table is filled before any dynamic initializer
// runs. The explosion kinds hold addresses of its fields.
constinit const EffectArt effectArt = gatherEffectArt();
