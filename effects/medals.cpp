#include "effects/medals.h"

#include "effects/effect_area.h"
#include "effects/effect_art.h"
#include "engine/hud.h"
#include "engine/profile.h"
#include "engine/sine_table.h"
#include "engine/sound_bank.h"
#include "engine/stage_flow.h"
#include "player/player.h"

namespace {
constexpr int32_t kFirstSlot = 350;
constexpr int32_t kPickupSound = 9;  // "item2.wav"
constexpr int32_t kPickupVoice = 4;
constexpr int32_t kFallenOut = 220;

const MedalLook kSmall{&effectArt.medal5000, 5000, 1};
const MedalLook kBig{&effectArt.medal10000, 10000, 0};
}  // namespace

void sineFall(GameObject& object, int32_t& phase) {
  ++phase;
  // The quotient truncates toward zero, which gives the hang at the top of the curve.
  object.moveBy(0, sinLookup(phase % 360) * 20 / 127);
}

bool Medal::place(int32_t atX, int32_t atY) {
  if (objectList.addFrom(kFirstSlot, this) == 0) return false;
  if (!engineProfile().effects.airborneShadows) setShadow(0);
  setAnimation(*look_.animation);
  setPosition(atX, atY);
  return true;
}

void Medal::update() {
  sineFall(*this, phase);
  if (player1 && collidesWith(*player1)) {
    soundBank.playOn(kPickupSound, kPickupVoice);
    p1Score += look_.points;
    ++medalCounts[look_.countIndex];
    leaveList(this);
    return;
  }
  if (player2 && collidesWith(*player2)) {
    soundBank.playOn(kPickupSound, kPickupVoice);
    p2Score += look_.points;
    ++medalCounts[look_.countIndex + 2];
    leaveList(this);
    return;
  }
  // No lifetime and no sideways bound: a medal is gone only when it has fallen off the bottom.
  if (y > kFallenOut) leaveList(this);
}

Medal5000::Medal5000() : Medal(kSmall) {}
Medal10000::Medal10000() : Medal(kBig) {}
Medal5000* Medal5000::create(int32_t x, int32_t y) { return spawn<Medal5000>(x, y); }
Medal10000* Medal10000::create(int32_t x, int32_t y) { return spawn<Medal10000>(x, y); }
