// What the ships and their weapons leave behind: explosions, sparks, debris and the item a lost
// ship drops. The ships only ever ask through these calls, so the effect classes (and whichever
// build of them a program uses) stay the effects' own business.
//
// Until the effect classes arrive, each call makes a plain stand-in that shows the explosions in
// their own frames, keeps the others unseen, and leaves after a short while; a stand-in records
// what it stands for, so the ship's choices can be checked. An object that finds no list slot is
// skipped, as every effect is.
#pragma once
#include <cstdint>

#include "engine/game_object.h"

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
void makeWobbleSpark(int32_t x, int32_t y);
void makeDebrisChunk(int32_t x, int32_t y);
// The item a ship drops at the end of its death, chosen by the ship.
void dropItem(ShipEffect item, int32_t x, int32_t y);

struct EffectStandIn : GameObject {
  void update() override;

  ShipEffect kind = ShipEffect::particle;
  int32_t vx = 0;
  int32_t vy = 0;
  int32_t framesLeft = 0;  // unseen stand-ins
  int32_t endStep = -1;    // explosions: the end step of their animation
};
