/*
 * Places and runs the final boss. place registers the pods before the body and takes them back out
 * if a later step fails. update steps the body through entry, parts attack, chase and the beam
 * states, keeps the pods spread pixels either side, and burns the body down. Each pod's own update
 * walks through armed, aimed fire, ring fire and idle. The body reads only the left pod's state,
 * and it arms both pods together whenever that pod is idle.
 */
#include "sortie6/final_boss.h"

#include "enemies/enemy_bullet.h"
#include "engine/direction.h"
#include "engine/object_list.h"
#include "engine/sound_bank.h"
#include "engine/stage_flow.h"
#include "engine/tile_map.h"
#include "frames/stage6boss.h"
#include "pc/dos.h"
#include "player/player.h"
#include "sortie6/boss_beam.h"
#include "sortie6/boss_orb.h"
#include "sortie6/boss_wreck.h"

namespace {
using namespace frames::stage6boss;

constexpr int32_t kHitPoints = 40000;
constexpr int32_t kStartX = 160;
constexpr int32_t kStartY = -53;
constexpr int32_t kStartSpread = 200;
constexpr int32_t kChaseLeft = 100;
constexpr int32_t kChaseRight = 220;
constexpr ScorchSpots kScorchSpots = {{0, 25}, {-30, 50}, {-15, 25}, {-28, 10}, {20, 40}, {35, 0}};

// The ship a chase or an aimed shot goes for, drawn afresh each time: either one, or the one
// that is present.
Player* pickTarget() {
  // Each branch falls back to the other ship, so the result is null only when both ships are
  // absent.
  if (dosRand() % 2 == 0) return player1 != nullptr ? player1 : player2;
  return player2 != nullptr ? player2 : player1;
}
}  // namespace

bool FinalBoss::place() {
  for (Target* part : {static_cast<Target*>(&leftPart), static_cast<Target*>(&rightPart)}) {
    part->setAnimated(0);
    part->setShadow(0);
  }
  leftPart.setFrame(&finalBossLeftPart);
  rightPart.setFrame(&finalBossRightPart);
  leftPart.state = rightPart.state = FinalBossLeftPart::idle;
  spread = kStartSpread;
  state = entry;
  // A body that cannot be registered takes its pods out again: none of the three stays listed.
  if (targetTable.add(&leftPart) == 0) return false;
  if (targetTable.add(&rightPart) == 0) {
    targetTable.remove(&leftPart);
    return false;
  }
  setAnimated(0);
  setShadow(0);
  setHitPoints(kHitPoints);
  if (targetTable.add(this) == 0) {
    targetTable.remove(&leftPart);
    targetTable.remove(&rightPart);
    return false;
  }
  setFrame(&finalBoss);
  setPosition(kStartX, kStartY);
  leftPart.setPosition(x - spread, y);
  rightPart.setPosition(x + spread, y);
  flashFrames = 0;
  frameCount = 0;
  return true;
}

void FinalBoss::hit(int32_t damage) {
  // The hit look lasts two frames; update's countdown puts back the normal frame, and each new hit
  // restarts the count.
  flashFrames = 2;
  hitPoints -= damage;
  setFrame(&finalBossHit);
}

void FinalBoss::armParts() {
  leftPart.state = FinalBossLeftPart::armed;
  rightPart.state = FinalBossRightPart::armed;
}

void FinalBoss::chaseStep(bool limited) {
  const Player* target = pickTarget();
  if (target == nullptr) return;
  // Moves at most one pixel a frame. The target is drawn again on every call, so it may change
  // from frame to frame.
  if (x > target->x && (!limited || x > kChaseLeft)) moveBy(-1, 0);
  if (x < target->x && (!limited || x < kChaseRight)) moveBy(1, 0);
}

void FinalBoss::beamStep(int32_t n) {
  // The pods open by 11 pixels to let the beam through, and close once it is spent.
  if (n < 34 && n % 3 == 0) ++spread;
  if (n == 100) bossBeam.fire(x, y + 20);
  // From frame 201 the spread drops by one every third frame, from 11 to 0 at frame 231.
  if (n > 200) {
    if (n % 3 == 0) --spread;
    if (spread == 0) {
      frameCount = 0;
      // Back to parts attack, or straight to chase.
      state = partsAttack + dosRand() % 2;
    }
  }
}

void FinalBoss::update() {
  // Moves down by as much as the map scrolled this frame.
  moveBy(0, tileMap.scrolled);
  const int32_t n = ++frameCount;
  const bool leftIdle = leftPart.state == FinalBossLeftPart::idle;
  switch (state) {
    case entry:
      if (n > 100) {
        // From 200 at 2 a frame after frame 100, the pods meet the body at frame 200.
        spread -= 2;
        if (spread <= 0) {
          state = partsAttack;
          armParts();
          frameCount = 0;
        }
      }
      break;
    case partsAttack:
      if (n > 200 && leftIdle) {
        // Chase, beam, or beam while chasing.
        state = chase + dosRand() % 3;
        frameCount = 0;
      }
      // The pods go idle only at the end of ring fire, so this re-arms them once each cycle.
      if (leftIdle) armParts();
      break;
    case chase:
      if (n > 200 && leftIdle) {
        state = beam + dosRand() % 2;
        frameCount = 0;
      }
      if (leftIdle) armParts();
      chaseStep(true);
      break;
    case beam:
      beamStep(n);
      break;
    case beamWhileChasing:
      chaseStep(false);
      beamStep(n);
      break;
    default:
      break;
  }
  leftPart.setPosition(x - spread, y);
  rightPart.setPosition(x + spread, y);
  if (flashFrames > 0 && --flashFrames == 0) setFrame(&finalBoss);
  // The beam and the pods go first, because the pods live inside the object that is then deleted.
  if (burnDown(*this)) {
    bossDies(x, y, stageCleared, kScorchSpots);
    bossBeam.retract();
    targetTable.remove(this);
    targetTable.remove(&leftPart);
    targetTable.remove(&rightPart);
    delete this;
    return;
  }
  finalBossX = x;
}

template <int Side>
void FinalBossPart<Side>::hit(int32_t damage) {
  hitPoints = hitPoints > damage ? hitPoints - damage : 0;
}

template <int Side>
void FinalBossPart<Side>::update() {
  ++frameCount;
  if (state == armed) {
    // This is reset in the same update that first fires, so the shots fall at counts 0, 5 … 50.
    frameCount = 0;
    state = aimedFire;
  }
  if (state == aimedFire) {
    // Eleven shots, one every five frames, at a ship.
    if (frameCount % 5 == 0) {
      if (const Player* target = pickTarget()) {
        const int32_t gunX = x + Side * 27;
        const int32_t gunY = y + 30;
        int32_t d = aimDirection(gunX, gunY, target->x, target->y);
        if (d < 0) d = 12;  // a ship right on the muzzle: straight down
        const DirectionStep heading = directionStep(d);
        // The speed is 1.5 times the direction step, in integers: a step of 3 gives 4.
        EnemyBullet::spawnMoving(gunX, gunY, 3 * heading.dx / 2, 3 * heading.dy / 2, partShotLook);
      }
    }
    if (frameCount > 50) {
      frameCount = 0;
      state = ringFire;
    }
  }
  if (state == ringFire) {
    // After a quiet spell, a stream of 36 orbs, 10 degrees apart; the two pods turn theirs in
    // opposite senses.
    if (frameCount > 100) {
      // The sound plays on every frame from count 101 to 280, not only with each orb.
      soundBank.playOn(4, 6);
      if (frameCount % 5 == 0) {
        // Counts 105 to 280 throw 36 orbs. The turn starts at 210 and grows by 10 degrees an orb,
        // and the right pod mirrors it as 360 − turn.
        const int32_t turn = (2 * frameCount) % 360;
        spawn<RingOrb>(x + Side * 62, y + 25, Side < 0 ? turn : (360 - turn) % 360);
      }
    }
    // Idle from count 281: the body then re-arms both pods or moves on to its next state.
    if (frameCount > 280) state = idle;
  }
}

// Explicit instantiations, because the template's members are defined only in this file.
template struct FinalBossPart<-1>;
template struct FinalBossPart<1>;
