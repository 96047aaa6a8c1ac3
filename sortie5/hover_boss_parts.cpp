/*
 * Gives the boss's parts their own behaviour, which the boss drives through shared fields. The
 * boss sets a cannon's fireRequest or a pod's burstCount to 1, and each part's next update acts on
 * it and clears it. The core instead fires while its animation step lies in its open range, then
 * closes itself. Hits on the parts only lower hit points and flash; taking a part apart is left to
 * destroyBossPart, which the boss calls.
 */
#include "sortie5/hover_boss_parts.h"

#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/direction.h"
#include "frames/stage5bossparts.h"
#include "player/player.h"

namespace bp = frames::stage5bossparts;

namespace {
constexpr int32_t kCoreHitPoints = 10000;
constexpr int32_t kCannonHitPoints = 7000;
constexpr int32_t kPodHitPoints = 5000;
// The core's animation: open in steps 10 … 13, closing from 14.
constexpr int32_t kFirstOpenStep = 10;
constexpr int32_t kLastOpenStep = 13;
constexpr int32_t kClosingStep = 14;
constexpr int32_t kOpenFrames = 100;
constexpr int32_t kCoreShotEvery = 10;
constexpr int32_t kBurstShotEvery = 5;
constexpr int32_t kBurstFrames = 30;
constexpr int32_t kBurstSpeed = 4;
// The cannon's muzzles, down its barrel, 5 pixels out from its middle.
constexpr int32_t kMuzzleOut = 5;
constexpr int32_t kMuzzleRows[4] = {-20, -10, 3, 5};

// The boss's shots fly twice a direction's step.
void aimedShot(int32_t x, int32_t y, int32_t direction) {
  const DirectionStep step = directionStep(direction);
  // With a direction's unit step doubled, a shot moves two steps a frame.
  EnemyBullet::spawnMoving(x, y, 2 * step.dx, 2 * step.dy, bp::bossShot);
}

// A frozen part on its frame, casting no shadow.
void freeze(GameObject& part, const Frame* look) {
  part.setAnimated(0);
  part.setShadow(0);
  part.setFrame(look);
}

// Pods and cannons: a hit flashes and takes hit points down to 0 at most; nothing once taken apart.
void flashingHit(Target& part, int32_t& flash, const Frame* hitLook, int32_t damage) {
  // Below 0 means already taken apart. Clamping at 0 matters because the boss takes apart only
  // parts at exactly 0: 30 damage on 20 hit points must leave 0, not −10.
  if (part.hitPoints < 0) return;
  flash = 1;
  part.setFrame(hitLook);
  part.hitPoints -= damage;
  if (part.hitPoints < 0) part.hitPoints = 0;
}

void endFlash(GameObject& part, int32_t& flash, const Frame* look) {
  if (flash == 0) return;
  part.setFrame(look);
  flash = 0;
}
}  // namespace

HoverBossCore::HoverBossCore() {
  setAnimation(bp::core);
  setShadow(0);
  setHitPoints(kCoreHitPoints);
}

void HoverBossCore::update() {
  if (step < kFirstOpenStep || step > kLastOpenStep) return;
  // Player 1 is aimed at first. With no ship at all, the core closes at once without firing.
  const Player* ship = player1 ? player1 : player2;
  if (!ship) {
    openFrames = 0;
    setAnimStep(kClosingStep);
    return;
  }
  // openFrames 0, 10, … 90 each fire, which gives ten shots before the 100th frame closes the
  // core.
  if (openFrames % kCoreShotEvery == 0) aimedShot(x, y + 3, aimOrDown(x, y, ship));
  if (++openFrames == kOpenFrames) {
    openFrames = 0;
    setAnimStep(kClosingStep);
  }
}

void HoverBossCore::hit(int32_t damage) {
  if (hitPoints < 0) return;
  hitPoints -= damage;
  // Same clamp as the pods and cannons, so the boss can take the core apart; the core has no hit
  // flash.
  if (hitPoints < 0) hitPoints = 0;
}

HoverBossCannon::HoverBossCannon(int32_t side) : side_(side) {
  freeze(*this, side < 0 ? &bp::leftCannon : &bp::rightCannon);
  setHitPoints(kCannonHitPoints);
}

void HoverBossCannon::update() {
  endFlash(*this, flash, side_ < 0 ? &bp::leftCannon : &bp::rightCannon);
  if (fireRequest == 0) return;
  fireRequest = 0;
  const Player* ship = side_ < 0 ? (player1 ? player1 : player2) : (player2 ? player2 : player1);
  if (!ship) return;
  const int32_t direction = aimOrDown(x, y, ship);
  // All four shots share one direction, so they fly as a parallel column from muzzles 5 pixels to
  // the cannon's side.
  for (const int32_t row : kMuzzleRows) aimedShot(x + side_ * kMuzzleOut, y + row, direction);
}

void HoverBossCannon::hit(int32_t damage) {
  flashingHit(*this, flash, side_ < 0 ? &bp::leftCannonHit : &bp::rightCannonHit, damage);
}

HoverBossPod::HoverBossPod() {
  freeze(*this, &bp::pod);
  setHitPoints(kPodHitPoints);
}

void HoverBossPod::update() {
  endFlash(*this, flash, &bp::pod);
  if (burstCount == 0) return;
  // The boss's 1 becomes 2 on the first update. Shots go at counts 5, 10 … 30, using offsets 0 …
  // 5; count 31 ends the burst.
  const int32_t c = ++burstCount;
  if (c % kBurstShotEvery == 0) {
    const BurstOffset& at = podBurstOffsets[c / kBurstShotEvery - 1];
    EnemyBullet::spawnMoving(x + at.dx, y + at.dy, 0, kBurstSpeed, bp::bossShot);
  }
  if (c > kBurstFrames) burstCount = 0;
}

void HoverBossPod::hit(int32_t damage) { flashingHit(*this, flash, &bp::podHit, damage); }

HoverBossFin::HoverBossFin() {
  setAnimated(0);
  setShadow(0);
}

void destroyBossPart(Target& part) {
  // Leaves the part's object in place for the boss; only its listing changes.
  breakUp(part, 0, 4);
  targetTable.remove(&part);
  // −1 keeps the part from being taken apart again, and the parts' hit methods then ignore it.
  part.hitPoints = -1;
}
