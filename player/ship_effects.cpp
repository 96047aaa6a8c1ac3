#include "player/ship_effects.h"

#include "engine/object_list.h"
#include "player/ship_art.h"

namespace {

// Unseen stand-ins stay this long, about as long as a spark lives.
constexpr int32_t kStandInFrames = 16;

void listStandIn(EffectStandIn* effect, int32_t firstSlot) {
  if (objectList.addFrom(firstSlot, effect) == 0) delete effect;
}

void explosion(ShipEffect kind, const ShipArt::Blast& blast, int32_t x, int32_t y, int32_t vx, int32_t vy) {
  auto* effect = new EffectStandIn;
  effect->kind = kind;
  effect->setShadow(0);
  effect->setAnimation(blast.steps);
  effect->setPosition(x, y);
  effect->vx = vx;
  effect->vy = vy;
  effect->endStep = blast.endStep;
  listStandIn(effect, 50);
}

void unseen(ShipEffect kind, int32_t x, int32_t y, int32_t firstSlot) {
  auto* effect = new EffectStandIn;
  effect->kind = kind;
  effect->setShadow(0);
  effect->setAnimated(0);
  effect->setFrame(shipArt.beamHead);
  effect->setPosition(x, y);
  effect->framesLeft = kStandInFrames;
  listStandIn(effect, firstSlot);
}

}  // namespace

void EffectStandIn::update() {
  moveBy(vx, vy);
  const bool done = endStep >= 0 ? step == endStep : --framesLeft <= 0;
  if (!done) return;
  objectList.remove(this);
  delete this;
}

void makeExplosionA(int32_t x, int32_t y, int32_t vx, int32_t vy) {
  explosion(ShipEffect::explosionA, shipArt.explosionA, x, y, vx, vy);
}
void makeExplosionD(int32_t x, int32_t y, int32_t vx, int32_t vy) {
  explosion(ShipEffect::explosionD, shipArt.explosionD, x, y, vx, vy);
}
void makeExplosionE(int32_t x, int32_t y, int32_t vx, int32_t vy) {
  explosion(ShipEffect::explosionE, shipArt.explosionE, x, y, vx, vy);
}
void makeExplosionF(int32_t x, int32_t y, int32_t vx, int32_t vy) {
  explosion(ShipEffect::explosionF, shipArt.explosionF, x, y, vx, vy);
}
void makeParticle(int32_t x, int32_t y) { unseen(ShipEffect::particle, x, y, 100); }
void makeWobbleSpark(int32_t x, int32_t y) { unseen(ShipEffect::wobbleSpark, x, y, 100); }
void makeDebrisChunk(int32_t x, int32_t y) { unseen(ShipEffect::debrisChunk, x, y, 350); }
void dropItem(ShipEffect item, int32_t x, int32_t y) { unseen(item, x, y, item == ShipEffect::shieldItem ? 350 : 2); }
