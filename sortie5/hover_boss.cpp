/*
 * Runs stage 5's boss, a hull target that carries its parts as members and moves them itself.
 * place lists the hull and then each part in the target table, and puts the fins in the object
 * list. Each update sinks the hull into view, then hovers it while the ground scrolls. On frame
 * timers it asks the pods, cannons and core to fire, and takes apart parts whose hit points fell
 * to 0. A hit on the hull is passed to routeHit's choice of part before the hull loses points. die
 * removes every part, blows up, sets stageCleared and deletes the boss.
 */
#include "sortie5/hover_boss.h"

#include <utility>

#include "effects/death_effects.h"
#include "engine/back_buffer.h"
#include "engine/object_list.h"
#include "engine/stage_flow.h"
#include "engine/tile_map.h"
#include "frames/scorchmark.h"
#include "frames/stage5boss.h"
#include "frames/stage5bossparts.h"
#include "pc/dos.h"

namespace bp = frames::stage5bossparts;

namespace {
constexpr int32_t kHitPoints = 10000;
constexpr int32_t kStartX = 168;
constexpr int32_t kStartY = -53;
// It sinks two pixels a frame for 49 frames, to stand at y 45.
constexpr int32_t kArrivalFrames = 50;
constexpr int32_t kSinkStep = 2;
// The fins shiver while the ground scrolls; the hover stops a little before the ground does.
constexpr int32_t kGroundStops = 7500;
constexpr int32_t kHoverStops = 7450;
constexpr int32_t kDriftCeiling = 30;
constexpr int32_t kHoverFloor = 100;
constexpr int32_t kPodBurstEvery = 100;
constexpr int32_t kVolleyEvery = 150;
constexpr int32_t kSecondVolleyEvery = 155;
constexpr int32_t kCoreEvery = 300;
constexpr int32_t kBareCoreEvery = 200;
constexpr int32_t kFinFirstSlot = 200;
constexpr int32_t kDeathBlasts = 20;

struct Offset {
  int32_t dx, dy;
};
constexpr Offset kCoreAt{0, -3};
constexpr Offset kPodAt[4] = {{-34, -10}, {33, -10}, {-34, 10}, {33, 10}};
constexpr Offset kLeftCannonAt{-55, -12};
constexpr Offset kRightCannonAt{55, -12};
constexpr Offset kLeftFinAt{-32, 59};
constexpr Offset kRightFinAt{31, 59};
// Where the craters are stamped, from the crater's corner.
constexpr Offset kCraters[6] = {{-28, 10}, {-30, 50}, {20, 40}, {35, 0}, {-15, 25}, {0, 25}};

bool alive(const Target& part) { return part.hitPoints > 0; }

void placeAt(GameObject& part, int32_t x, int32_t y, Offset at) { part.setPosition(x + at.dx, y + at.dy); }

// A blast somewhere over the hull: its speeds drawn first, vertical before horizontal, then its
// place, y before x.
void scatteredBlast(int32_t x, int32_t y, int32_t speedRange, void (*blast)(int32_t, int32_t, int32_t, int32_t)) {
  // Both speeds are centred on zero: with speedRange 5 a draw of 0 … 4 becomes −2 … 2, and with 9
  // it becomes −4 … 4. The place lands within 20 pixels up or down and 30 pixels left or right of
  // the hull's centre.
  const int32_t vy = dosRand() % speedRange - speedRange / 2;
  const int32_t vx = dosRand() % speedRange - speedRange / 2;
  const int32_t atY = y + dosRand() % 41 - 20;
  const int32_t atX = x + dosRand() % 61 - 30;
  blast(atX, atY, vx, vy);
}
}  // namespace

bool HoverBoss::place() {
  setAnimated(0);
  setShadow(0);
  setHitPoints(kHitPoints);
  setFrame(&frames::stage5boss::hoverHull);
  setPosition(kStartX, kStartY);
  placeParts();
  leftFin.setFrame(&bp::leftFin);
  rightFin.setFrame(&bp::rightFin);
  placeAt(leftFin, x, y, kLeftFinAt);
  placeAt(rightFin, x, y, kRightFinAt);
  // The hull first, so its table slot lies below every part's: the bomb and the shots reach it
  // before its parts, and it is drawn under them.
  if (targetTable.addAt(0, this) == 0) return false;
  targetTable.add(&core);
  // The pods are listed lower right, lower left, upper left, upper right.
  for (const int32_t k : {3, 2, 0, 1}) targetTable.add(&pods[k]);
  targetTable.add(&leftCannon);
  targetTable.add(&rightCannon);
  // The fins go only in the object list, never in the target table, so shots never reach them.
  objectList.addFrom(kFinFirstSlot, &leftFin);
  objectList.addFrom(kFinFirstSlot, &rightFin);
  return true;
}

void HoverBoss::placeParts() {
  placeAt(core, x, y, kCoreAt);
  for (int32_t k = 0; k < 4; ++k) placeAt(pods[k], x, y, kPodAt[k]);
  placeAt(leftCannon, x, y, kLeftCannonAt);
  placeAt(rightCannon, x, y, kRightCannonAt);
}

void HoverBoss::moveAll(int32_t dx, int32_t dy) {
  moveBy(dx, dy);
  placeParts();
  // The fins keep their shiver.
  leftFin.moveBy(dx, dy);
  rightFin.moveBy(dx, dy);
}

void HoverBoss::triggerPods() {
  for (const auto& [first, second] : {std::pair{2, 0}, std::pair{3, 1}}) {
    // For each side, the lower pod fires while it lives, else the upper one. If pod 2 is
    // destroyed, pod 0 bursts instead. A pod still in a burst is not restarted.
    HoverBossPod* pod = alive(pods[first]) ? &pods[first] : alive(pods[second]) ? &pods[second] : nullptr;
    if (pod && pod->burstCount == 0) pod->burstCount = 1;
  }
}

void HoverBoss::triggerCannons() {
  // A cannon whose last request is still pending gets no second one.
  for (HoverBossCannon* cannon :
       {static_cast<HoverBossCannon*>(&leftCannon), static_cast<HoverBossCannon*>(&rightCannon)})
    if (alive(*cannon) && cannon->fireRequest == 0) cannon->fireRequest = 1;
}

void HoverBoss::openCore() {
  // Only sets the core's step; the core fires by itself once its animation reaches its open steps.
  if (alive(core)) core.setAnimStep(1);
}

void HoverBoss::takeApartDestroyed() {
  // Only parts at exactly 0 are taken apart, and destroyBossPart leaves them at −1, so each part
  // is taken apart once.
  Target* parts[] = {&pods[0], &pods[1], &pods[2], &pods[3], &leftCannon, &rightCannon, &core};
  for (Target* part : parts)
    if (part->hitPoints == 0) destroyBossPart(*part);
}

void HoverBoss::update() {
  // Counts from 1, so every timer below first fires on its own period's frame rather than on frame
  // 0.
  const int32_t n = ++frameCount;
  // Puts the normal hull back one update after hit showed the hit frame.
  if (flash != 0) {
    setFrame(&frames::stage5boss::hoverHull);
    flash = 0;
  }
  if (stageProgress < kGroundStops) {
    // Odd frames move the fins up and even frames move them down, so they return to their place
    // every two frames.
    const int32_t shiver = n % 2 != 0 ? -1 : 1;
    leftFin.moveBy(0, shiver);
    rightFin.moveBy(0, shiver);
  }
  // Frames 1 … 49 sink the hull; timers and hovering start at frame 50.
  if (n < kArrivalFrames) {
    moveAll(0, kSinkStep);
  } else {
    if (stageProgress < kHoverStops) {
      // Each step is 0 or 1 pixel. On even frames it goes down, and on odd frames it goes up while
      // the hull is below y 30. Below y 100 the sign flips again.
      hoverStep = dosRand() % 2;
      if (n % 2 != 0 && y > kDriftCeiling) hoverStep = -hoverStep;
      if (y > kHoverFloor) hoverStep = -hoverStep;
      moveAll(0, hoverStep);
    }
    // For example, frame 150 asks for a volley and frame 155 asks again. Frame 300 triggers the
    // pods, a volley and the core together.
    if (n % kPodBurstEvery == 0) triggerPods();
    if (n % kVolleyEvery == 0) triggerCannons();
    // On a frame divisible by both 150 and 155, the second call finds the request still pending
    // and adds nothing.
    if (n % kSecondVolleyEvery == 0) triggerCannons();
    const bool cannonsGone = !alive(leftCannon) && !alive(rightCannon);
    // The core opens every 300 frames while a cannon lives, and every 200 once both are gone.
    if (n % (cannonsGone ? kBareCoreEvery : kCoreEvery) == 0) openCore();
  }
  takeApartDestroyed();
}

Target* HoverBoss::routeHit() {
  // The lower pods take hits before the upper ones. The core takes hits only while a cannon lives.
  // Once no part qualifies, the hull takes the damage.
  for (const int32_t k : {2, 3, 0, 1})
    if (alive(pods[k])) return &pods[k];
  if ((alive(leftCannon) || alive(rightCannon)) && alive(core)) return &core;
  return nullptr;
}

void HoverBoss::hit(int32_t damage) {
  // The hull flashes on every hit, even one that a part absorbs.
  setFrame(&frames::stage5boss::hoverHullHit);
  flash = 1;
  if (Target* part = routeHit()) {
    part->hit(damage);
    return;
  }
  hitPoints -= damage;
  if (hitPoints > 0) return;
  // die deletes the boss, so nothing may follow this call.
  die();
}

void HoverBoss::die() {
  for (Target* part : {static_cast<Target*>(&leftCannon), static_cast<Target*>(&rightCannon),
                       static_cast<Target*>(&core), static_cast<Target*>(&pods[0]), static_cast<Target*>(&pods[1]),
                       static_cast<Target*>(&pods[2]), static_cast<Target*>(&pods[3])})
    targetTable.remove(part);
  // The fins live only in the object list, so they are removed there rather than from the table.
  objectList.remove(&leftFin);
  objectList.remove(&rightFin);
  // Twenty rounds: a slow blast with speeds ±2, a faster one with speeds ±4, shrapnel and a debris
  // chunk, all about the hull.
  for (int32_t k = 0; k < kDeathBlasts; ++k) {
    scatteredBlast(x, y, 5, explosionA);
    scatteredBlast(x, y, 9, explosionE);
    shrapnel(x, y, dosRand() % 24);
    debrisChunks(x, y, 1);
  }
  explosionB(x, y, 0, 4);
  // Six scorch marks are stamped at fixed offsets from where the hull died.
  for (const Offset& at : kCraters) stampFrame(x + at.dx, y + at.dy, frames::scorchmark::scorchMark);
  targetTable.remove(this);
  // The main loop sees this flag after its frame and ends with the stage cleared.
  stageCleared = 1;
  // Must be the last step: the hull's members, parts included, are gone after it.
  delete this;
}
