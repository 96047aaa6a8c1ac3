#include "effects/death_effects.h"
#include "enemies/enemy_rules.h"
#include "engine/object_list.h"
#include "frames/stage2ground.h"
#include "pc/dos.h"
#include "sortie2/droppers.h"

using namespace frames::stage2ground;

namespace {
constexpr int32_t kFirstSlot = 220;
constexpr int32_t kSubmerged = 0;
constexpr int32_t kSurfaced = 9;
constexpr int32_t kDropping = 13;
constexpr int32_t kDropEvery = 8;
// Above this line a layer stays under: it would come up out of sight.
constexpr int32_t kSurfaceLine = 20;
}  // namespace

bool MineLayer::place(int32_t atX, int32_t atY) {
  setAnimation(mineLayerRun);
  setPosition(atX, atY);
  setShadow(0);
  setHitPoints(300);
  // Under water it cannot be shot: listed only, until it has surfaced.
  return objectList.addFrom(kFirstSlot, this) != 0;
}

void MineLayer::leave() {
  if (registered)
    targetTable.remove(this);
  else
    objectList.remove(this);
  delete this;
}

bool MineLayer::surface() {
  objectList.remove(this);
  registered = targetTable.add(this) != 0;
  if (registered) return true;
  // No slot: it would be neither drawn nor updated, and nothing else would free it.
  delete this;
  return false;
}

void MineLayer::update() {
  if (step == kSubmerged && y > kSurfaceLine && dosRand() % 30 == 0) setAnimStep(1);
  if (step == kSurfaced && stepTicks == 1 && !surface()) return;
  // Under water and surfacing it touches nothing, but it still leaves when it scrolls away.
  if (step < kSurfaced) {
    if (outsideArea(*this)) leave();
    return;
  }
  if (flashCounter && --flashCounter == 0) setFrame(&mineLayerUp);
  if (step == kDropping && stepTicks % kDropEvery == 0) {
    spawn<Mine>(x, y + 10);
    setFrame(&mineLayerDrop);
    flashCounter = 1;
  }
  if (rammedShip(*this)) return;
  if (outsideArea(*this)) leave();
}

void MineLayer::hit(int32_t damage) {
  setFrame(&mineLayerHit);
  flashCounter = 2;
  hitPoints -= damage;
  if (hitPoints > 0) return;
  debrisChunks(x, y, 10);
  explosionA(x, y, 0, -1);
  const int32_t atX = x, atY = y;
  leave();
  medal10000(atX, atY);
}

bool Mine::place(int32_t atX, int32_t atY) {
  if (!insideWindow(atX, atY)) return false;
  setAnimation(mineFall);
  setPosition(atX, atY);
  setShadow(0);
  setHitPoints(20);
  return targetTable.add(this) != 0;
}

void Mine::update() {
  if (outsideArea(*this)) {
    removeEnemy(this);
    return;
  }
  rammedShip(*this);
}

void Mine::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  removeEnemy(this);
}
