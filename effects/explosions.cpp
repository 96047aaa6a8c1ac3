/*
 * Six ExplosionKind constants drive one Explosion class. place() picks the animation, shadow and
 * blinking, checks the area, lists the object and bangs. update() drifts the explosion, switches
 * on timed blinking and removes it at its end step or outside the blast area. Each concrete class
 * only binds its kind.
 */
#include "effects/explosions.h"

#include "effects/effect_area.h"
#include "effects/effect_art.h"
#include "effects/effects_build.h"
#include "engine/sound_bank.h"

namespace {
constexpr int32_t kFirstSlot = 50;
constexpr int32_t kBangSound = 16;  // "pang1.wav"
constexpr int32_t kBangVoice = 5;

// Kinds point at effectArt's fields rather than copying them. kind_ is a reference to these
// namespace-scope constants.
const ExplosionKind kA{&effectArt.explosionA, nullptr, 7, ExplosionBlink::fromCreation, true, true};
const ExplosionKind kB{&effectArt.explosionB, nullptr, 10, ExplosionBlink::everyFrameOfStep7, true, true};
const ExplosionKind kC{&effectArt.explosionC, nullptr, 9, ExplosionBlink::secondFrameOfStep6, true, true};
const ExplosionKind kD{&effectArt.explosionD, &effectArt.explosionDLater, 7, ExplosionBlink::never, true, true};
// E and F are silent and not airborne, so they always lose their shadow flag.
const ExplosionKind kE{&effectArt.explosionE, nullptr, 8, ExplosionBlink::never, false, false};
const ExplosionKind kF{&effectArt.explosionF, nullptr, 4, ExplosionBlink::never, false, false};

// Explosions live a little further out than sparks: a big blast half off the top still shows.
bool insideBlastArea(int32_t x, int32_t y) { return x >= -20 && x <= 340 && y >= -50 && y <= 220; }
}  // namespace

bool Explosion::place(int32_t atX, int32_t atY, int32_t moveX, int32_t moveY, bool shadowOff) {
  const bool later = laterEffects();
  vx = moveX;
  vy = moveY;
  // Only D has a later animation; every other kind uses the same frames in both builds.
  setAnimation(later && kind_.laterAnimation ? *kind_.laterAnimation : *kind_.animation);
  setPosition(atX, atY);
  // Example: an ExplosionA with shadowOff false keeps its flag only when airborneShadows is on; an
  // ExplosionE loses it in every case.
  if (shadowOff || !kind_.airborne || !effectSwitches().airborneShadows) setShadow(0);
  if (kind_.blink == ExplosionBlink::fromCreation) setBlinking(1);
  // The later build does not look where it is made: the update removes it if it is outside.
  if (!later && !insideBlastArea(atX, atY)) return false;
  if (objectList.addFrom(kFirstSlot, this) == 0) return false;
  // The bang follows a successful listing, so a refused explosion makes no sound.
  if (kind_.bangs) soundBank.playOn(kBangSound, kBangVoice);
  return true;
}

void Explosion::update() {
  moveBy(vx, vy);
  // Set again on every frame of step 7, not only once.
  if (kind_.blink == ExplosionBlink::everyFrameOfStep7 && step == 7) setBlinking(1);
  // stepTicks 1 is the second frame of step 6, so the blink is switched on exactly once.
  if (kind_.blink == ExplosionBlink::secondFrameOfStep6 && step == 6 && stepTicks == 1) setBlinking(1);
  // The end-step test runs after moving and blinking, in the same update, so the explosion goes
  // before its end step is drawn.
  if (!insideBlastArea(x, y) || step == kind_.endStep) leaveList(this);
}

ExplosionA::ExplosionA() : Explosion(kA) {}
ExplosionB::ExplosionB() : Explosion(kB) {}
ExplosionC::ExplosionC() : Explosion(kC) {}
ExplosionD::ExplosionD() : Explosion(kD) {}
ExplosionE::ExplosionE() : Explosion(kE) {}
ExplosionF::ExplosionF() : Explosion(kF) {}

ExplosionA* ExplosionA::create(int32_t x, int32_t y, int32_t vx, int32_t vy) { return spawn<ExplosionA>(x, y, vx, vy); }
ExplosionB* ExplosionB::create(int32_t x, int32_t y, int32_t vx, int32_t vy) { return spawn<ExplosionB>(x, y, vx, vy); }
ExplosionC* ExplosionC::create(int32_t x, int32_t y, int32_t vx, int32_t vy, bool shadowOff) {
  return spawn<ExplosionC>(x, y, vx, vy, shadowOff);
}
ExplosionD* ExplosionD::create(int32_t x, int32_t y, int32_t vx, int32_t vy) { return spawn<ExplosionD>(x, y, vx, vy); }
ExplosionE* ExplosionE::create(int32_t x, int32_t y, int32_t vx, int32_t vy) { return spawn<ExplosionE>(x, y, vx, vy); }
ExplosionF* ExplosionF::create(int32_t x, int32_t y, int32_t vx, int32_t vy) { return spawn<ExplosionF>(x, y, vx, vy); }
