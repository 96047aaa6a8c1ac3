// What the ships and their weapons leave behind: explosions, sparks, debris and the item a lost
// ship drops. The ships only ever ask through these calls, so the effect classes (effects/, and
// whichever build of them a program runs) stay the effects' own business. An effect that finds
// no list slot is skipped, as every effect is.
#pragma once
#include <cstdint>

// The effects a ship may leave; dropItem takes one of the items.
enum class ShipEffect {
  explosionA,
  explosionD,
  explosionE,
  explosionF,
  particle,
  wobbleSpark,
  debrisChunk,
  weaponItem,
  missileItem,
  homingItem,
  bombItem,
  shieldItem,
};

void makeExplosionA(int32_t x, int32_t y, int32_t vx, int32_t vy);
void makeExplosionD(int32_t x, int32_t y, int32_t vx, int32_t vy);
void makeExplosionE(int32_t x, int32_t y, int32_t vx, int32_t vy);
void makeExplosionF(int32_t x, int32_t y, int32_t vx, int32_t vy);
void makeParticle(int32_t x, int32_t y);
// A rising spark.
void makeWobbleSpark(int32_t x, int32_t y);
void makeDebrisChunk(int32_t x, int32_t y);
// The item a ship drops at the end of its death, chosen by the ship; anything but an item is
// ignored.
void dropItem(ShipEffect item, int32_t x, int32_t y);
