#include "effects/medals.h"

#include "effects/effect_area.h"
#include "effects/effect_art.h"
#include "effects/effects_build.h"
#include "engine/hud.h"
#include "engine/sine_table.h"
#include "engine/sound_bank.h"
#include "engine/stage_flow.h"
#include "player/player.h"

namespace {
constexpr int32_t kFirstSlot = 350;
constexpr int32_t kPickupSound = 9;  // "item2.wav"
constexpr int32_t kPickupVoice = 4;
constexpr int32_t kLaterPickupVoice = 7;
constexpr int32_t kFallenOut = 220;
constexpr int32_t kLaterLifetime = 300;
constexpr int32_t kLaterBlinkFrom = 100;

const MedalLook kSmall{&effectArt.medal5000, &effectArt.medal5000Walk, 5000, 1};
const MedalLook kBig{&effectArt.medal10000, &effectArt.medal10000Walk, 10000, 0};

// The later medal's height over its shadow by walk step: it comes in from 20 to 12 over the
// first three steps and goes back out to 20 over the last two.
int32_t hopHeight(int32_t step, int32_t stepTicks) {
  switch (step) {
    case 0:
      return 20 - stepTicks;
    case 1:
      return 16 - stepTicks;
    case 2:
      return 12;
    case 3:
      return 13 + stepTicks;
    default:
      return 17 + stepTicks;
  }
}
}  // namespace

void sineFall(GameObject& object, int32_t& phase) {
  ++phase;
  // The quotient truncates toward zero, which gives the hang at the top of the curve.
  object.moveBy(0, sinLookup(phase % 360) * 20 / 127);
}

bool Medal::place(int32_t atX, int32_t atY) {
  if (objectList.addFrom(kFirstSlot, this) == 0) return false;
  if (!effectSwitches().airborneShadows) setShadow(0);
  if (laterEffects()) {
    phase = kLaterLifetime;
    setAnimation(*look_.walk);
  } else {
    setAnimation(*look_.animation);
  }
  setPosition(atX, atY);
  return true;
}

void Medal::update() {
  if (laterEffects())
    updateLater();
  else
    updateFirst();
}

void Medal::updateFirst() {
  sineFall(*this, phase);
  if (pickedUp(kPickupVoice)) return;
  // No lifetime and no sideways bound: a medal is gone only when it has fallen off the bottom.
  if (y > kFallenOut) leaveList(this);
}

// The walk animation moves the medal; there is no sine fall.
void Medal::updateLater() {
  const int32_t height = hopHeight(step, stepTicks);
  setShadowOffset(height, height);
  if (--phase == kLaterBlinkFrom) setBlinking(1);
  if (phase == 0) {
    leaveList(this);
    return;
  }
  if (pickedUp(kLaterPickupVoice)) return;
  if (y > kFallenOut) leaveList(this);
}

bool Medal::pickedUp(int32_t voice) {
  if (player1 && collidesWith(*player1)) {
    p1Score += look_.points;
    ++medalCounts[look_.countIndex];
  } else if (player2 && collidesWith(*player2)) {
    p2Score += look_.points;
    ++medalCounts[look_.countIndex + 2];
  } else {
    return false;
  }
  soundBank.playOn(kPickupSound, voice);
  leaveList(this);
  return true;
}

Medal5000::Medal5000() : Medal(kSmall) {}
Medal10000::Medal10000() : Medal(kBig) {}
Medal5000* Medal5000::create(int32_t x, int32_t y) { return spawn<Medal5000>(x, y); }
Medal10000* Medal10000::create(int32_t x, int32_t y) { return spawn<Medal10000>(x, y); }
