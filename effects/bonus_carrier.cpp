/*
 * A target that sinks along the medals' sine curve, is pushed back up by each hit, and pays out as
 * it is shot down or touched. BonusCarrier sits in the target table and, in this code, always goes
 * through leave(). Its last hit makes a CarrierBurst and an ExtraLifeItem at its position. The
 * burst and its sparks sit in the object list and remove themselves with leaveList.
 */
#include "effects/bonus_carrier.h"

#include "effects/effect_area.h"
#include "effects/effect_art.h"
#include "effects/items.h"
#include "engine/hud.h"
#include "engine/sound_bank.h"
#include "pc/dos.h"
#include "player/player.h"

namespace {
// With 150 hit points and a power-up every 30, items drop at 120, 90, 60 and 30 points left. That
// is four items; the hit that reaches 0 bursts instead.
constexpr int32_t kHits = 150;
constexpr int32_t kHitsPerPowerUp = 30;
constexpr int32_t kTouchPoints = 5000;
constexpr int32_t kTouchSound = 9;  // "item2.wav"
constexpr int32_t kTouchVoice = 4;
constexpr int32_t kBurstSound = 16;  // "pang1.wav"
constexpr int32_t kBurstVoice = 5;
// Hits keep pulling the phase back to where the curve rises, so without this clamp steady fire
// could lift the carrier off the top.
constexpr int32_t kHighest = -40;
constexpr int32_t kFallenOut = 220;
constexpr int32_t kBurstEndStep = 3;
// Sparks are listed from this slot on.
constexpr int32_t kSparkFirstSlot = 350;
}  // namespace

// --- BonusCarrier -----------------------------------------------------------------------------

BonusCarrier* BonusCarrier::create(int32_t x, int32_t y) { return spawn<BonusCarrier>(x, y); }

bool BonusCarrier::place(int32_t atX, int32_t atY) {
  setAnimation(effectArt.bonusCarrier);
  // A full target table makes placement fail, so the carrier is never hittable.
  if (targetTable.add(this) == 0) return false;
  setShadow(0);
  setPosition(atX, atY);
  setHitPoints(kHits);
  return true;
}

void BonusCarrier::leave() {
  // The carrier is in the target table, not the object list. Deleting it without removing it first
  // would leave a dangling entry.
  targetTable.remove(this);
  delete this;
}

void BonusCarrier::update() {
  sineFall(*this, phase);
  // The bottom test comes before the clamp, so a carrier below 220 leaves this frame.
  if (y > kFallenOut) {
    leave();
    return;
  }
  if (y < kHighest) y = kHighest;
  // Player 1 is tested first and the carrier leaves at once, so if both ships touch it in the same
  // frame only player 1 scores.
  if (player1 && collidesWith(*player1)) {
    soundBank.playOn(kTouchSound, kTouchVoice);
    p1Score += kTouchPoints;
    leave();
    return;
  }
  if (player2 && collidesWith(*player2)) {
    soundBank.playOn(kTouchSound, kTouchVoice);
    p2Score += kTouchPoints;
    leave();
  }
}

void BonusCarrier::hit(int32_t) {
  // Every hit pulls the carrier back to the top of its curve: early on it rises again for a
  // few frames, later it hangs still for about four before it starts to sink.
  phase = phase <= 360 ? 354 : 358;
  --hitPoints;
  // No power-up drops on the final hit, because this branch returns before the modulo test.
  if (hitPoints == 0) {
    CarrierBurst::create(x, y);
    ExtraLifeItem::create(x, y);
    leave();
    return;
  }
  // dosRand() % 5 covers the first five PowerUpKind values, weapon to shield, so the carrier never
  // throws an extra life this way.
  if (hitPoints % kHitsPerPowerUp == 0) createPowerUp(static_cast<PowerUpKind>(dosRand() % 5), x, y);
}

// --- the burst --------------------------------------------------------------------------------

CarrierBurst* CarrierBurst::create(int32_t x, int32_t y) { return spawn<CarrierBurst>(x, y); }

bool CarrierBurst::place(int32_t atX, int32_t atY) {
  // The burst sound plays only once listing has succeeded.
  if (objectList.add(this) == 0) return false;
  setShadow(0);
  setAnimation(effectArt.carrierBurst);
  setPosition(atX, atY);
  soundBank.playOn(kBurstSound, kBurstVoice);
  return true;
}

void CarrierBurst::update() {
  for (int k = 0; k < 2; ++k) {
    // A spark that would stand still is thrown again.
    int32_t vx = 0, vy = 0;
    // Each axis is drawn again from −5 … 5 until at least one is non-zero.
    while (vx == 0 && vy == 0) {
      vx = dosRand() % 11 - 5;
      vy = dosRand() % 11 - 5;
    }
    CarrierSpark::create(x, y, vx, vy);
  }
  // Sparks are thrown on every update, including the one in which step reaches the end step.
  if (step == kBurstEndStep) leaveList(this);
}

CarrierSpark* CarrierSpark::create(int32_t x, int32_t y, int32_t vx, int32_t vy) {
  return spawn<CarrierSpark>(x, y, vx, vy);
}

bool CarrierSpark::place(int32_t atX, int32_t atY, int32_t moveX, int32_t moveY) {
  if (objectList.addFrom(kSparkFirstSlot, this) == 0) return false;
  setShadow(0);
  setAnimation(effectArt.carrierSpark);
  setPosition(atX, atY);
  vx = moveX;
  vy = moveY;
  return true;
}

void CarrierSpark::update() {
  // Sparks fly in a straight line and end only by leaving the effect area.
  moveBy(vx, vy);
  if (!insideEffectArea(x, y)) leaveList(this);
}
